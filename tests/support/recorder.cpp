/*
 * Turns the sweep's callbacks into a SweepRecord. A Recording points the global sweepObserver at
 * its own member, whose context is the record, so each callback casts that pointer back and
 * appends to it.
 */
#include "tests/support/recorder.h"

#include "app/frame.h"
#include "platform/scripted.h"
#include "view/draw.h"

namespace {

void onCall(void* context, Edge front, Vec2D clipVec, int depth, SweepCase how) {
  static_cast<SweepRecord*>(context)->calls.push_back({front, clipVec, depth, how, {}});
}

void onColumn(void* context, Vec2D position) {
  auto* record = static_cast<SweepRecord*>(context);
  // A column belongs to the call reported last; one that comes before the first call is dropped.
  if (!record->calls.empty()) record->calls.back().columns.push_back(position);
}

void onGuard(void* context, SweepGuard which, Edge front, int depth) {
  static_cast<SweepRecord*>(context)->guards.push_back({which, front, depth});
}

} // namespace

int SweepRecord::columnCount() const {
  int count = 0;
  for (const RecordedCall& c : calls) count += static_cast<int>(c.columns.size());
  return count;
}

Recording::Recording(SweepRecord& record) : observer_{&record, onCall, onColumn, onGuard} {
  sweepObserver = &observer_;
}

Recording::~Recording() { sweepObserver = nullptr; }

SweepRecord recordFrame(Vec2D from) {
  resetScript();
  graphicsMode();
  eye = from;
  SweepRecord record;
  {
    // The inner block takes the observer away before the record is returned.
    Recording recording(record);
    drawFrame();
  }
  return record;
}
