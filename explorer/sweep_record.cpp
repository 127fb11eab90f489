/*
 * Draws one real frame with an observer installed and gathers what the observer hears into a
 * FrameRecord, from which the other functions list triangles and columns or redraw the frame up to
 * a chosen call. The callbacks reach the record through the context pointer, and a column belongs
 * to the call reported last.
 */
#include "explorer/sweep_record.h"

#include "app/frame.h"
#include "view/draw.h"
#include "world/locate.h"

namespace {

void onCall(void* context, Edge front, Vec2D clipVec, int depth, SweepCase how) {
  auto& record = *static_cast<FrameRecord*>(context);
  // currentVec is not passed in, so its value at this moment is copied along with the arguments.
  record.calls.push_back({front, clipVec, currentVec, depth, how, {}});
}

void onColumn(void* context, Vec2D position) {
  static_cast<FrameRecord*>(context)->calls.back().columns.push_back(position);
}

void onGuard(void* context, SweepGuard, Edge, int) { static_cast<FrameRecord*>(context)->guards++; }

} // namespace

FrameRecord recordSweep(Vec2D eyeAt) {
  FrameRecord record;
  eye = eyeAt;
  record.eye = eyeAt;
  record.triangle = currentTriangle(eyeAt);
  const SweepObserver observer{&record, onCall, onColumn, onGuard};
  const SweepObserver* const before = sweepObserver;
  // The observer lives on this function's stack, so the earlier one must be back before returning.
  // The eye, by contrast, stays at eyeAt.
  sweepObserver = &observer;
  drawFrame();
  sweepObserver = before;
  return record;
}

std::vector<int> filledTriangles(const FrameRecord& record) {
  std::vector<int> filled;
  for (const SweepCall& call : record.calls) filled.push_back(call.front.tIdx);
  return filled;
}

std::vector<SweptColumn> sweptColumns(const FrameRecord& record) {
  std::vector<SweptColumn> columns;
  for (const SweepCall& call : record.calls)
    for (const Vec2D at : call.columns) columns.push_back({at, call.front});
  return columns;
}

void drawPartialFrame(const FrameRecord& record, int calls) {
  drawMap();
  if (record.triangle != -1) drawTriangle(record.triangle, seenWallColor, seenOpenColor);
  // A count past the end draws the whole record; zero or less leaves the map, the starting
  // triangle and the eye.
  for (int k = 0; k < calls && k < static_cast<int>(record.calls.size()); k++) {
    // What one call of the sweep draws, in its order.
    const SweepCall& call = record.calls[k];
    fillSweptTriangle(call.front.tIdx);
    for (const Vec2D at : call.columns) drawColumn(at);
  }
  drawPoint(record.eye, wireWallColor);
}
