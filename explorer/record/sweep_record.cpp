/*
 * Turns a sweep into data by listening while a frame is drawn, then compares or redraws what was
 * recorded. recordSweep installs an observer whose callbacks append to one FrameRecord: a call
 * opens an entry, and the columns reported after it are added to that entry. The lists,
 * differences and partial frames are derived from the record afterwards, without sweeping again.
 * Recording works through shared globals: the eye, the sweep point, the observer and the chosen
 * sweep.
 */
#include "explorer/record/sweep_record.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "app/frame.h"
#include "canvas/canvas.h"
#include "view/draw.h"
#include "world/locate.h"

namespace {

// currentVec is copied now because it is the sweep's running state: only at this moment is it the
// call's left bound.
void onCall(void* context, Edge front, Vec2D clipVec, int depth, SweepCase how) {
  auto& record = *static_cast<FrameRecord*>(context);
  record.calls.push_back({front, clipVec, currentVec, depth, how, {}});
}

// The column goes to the latest call, so a call must have been reported first: back() on an empty
// list is undefined.
void onColumn(void* context, Vec2D position) {
  static_cast<FrameRecord*>(context)->calls.back().columns.push_back(position);
}

void onGuard(void* context, SweepGuard, Edge, int) { static_cast<FrameRecord*>(context)->guards++; }

} // namespace

// The observer points at the local record, so the earlier observer must be back in place before
// this returns. The global eye is not put back: it stays at eyeAt.
FrameRecord recordSweep(Vec2D eyeAt) {
  FrameRecord record;
  eye = eyeAt;
  record.eye = eyeAt;
  record.triangle = currentTriangle(eyeAt);
  const SweepObserver observer{&record, onCall, onColumn, onGuard};
  const SweepObserver* const before = sweepObserver;
  sweepObserver = &observer;
  drawFrame();
  sweepObserver = before;
  return record;
}

FrameRecord recordSweepWith(SweepKind kind, Vec2D eyeAt) {
  const SweepKind was = chosenSweep();
  chooseSweep(kind);
  FrameRecord record = recordSweep(eyeAt);
  chooseSweep(was);
  return record;
}

namespace {

std::vector<int> sortedFills(const FrameRecord& r) {
  std::vector<int> fills = filledTriangles(r);
  std::sort(fills.begin(), fills.end());
  fills.erase(std::unique(fills.begin(), fills.end()), fills.end());
  return fills;
}

// Unlike the fills, repeated columns are kept, and set_difference counts them: a position drawn
// twice in one record and once in the other is left over once.
std::vector<std::pair<float, float>> sortedColumns(const FrameRecord& r) {
  std::vector<std::pair<float, float>> columns;
  for (const SweepCall& call : r.calls)
    for (const Vec2D at : call.columns) columns.emplace_back(at.x, at.y);
  std::sort(columns.begin(), columns.end());
  return columns;
}

std::vector<Vec2D> points(const std::vector<std::pair<float, float>>& pairs) {
  std::vector<Vec2D> out;
  out.reserve(pairs.size());
  for (const auto& [x, y] : pairs) out.emplace_back(x, y);
  return out;
}

} // namespace

bool SweepDifference::none() const {
  return onlyFirstFills.empty() && onlySecondFills.empty() && onlyFirstColumns.empty() && onlySecondColumns.empty();
}

SweepDifference differenceOf(const FrameRecord& first, const FrameRecord& second) {
  SweepDifference d;
  const std::vector<int> a = sortedFills(first), b = sortedFills(second);
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(d.onlyFirstFills));
  std::set_difference(b.begin(), b.end(), a.begin(), a.end(), std::back_inserter(d.onlySecondFills));
  const auto ca = sortedColumns(first), cb = sortedColumns(second);
  std::vector<std::pair<float, float>> onlyA, onlyB;
  std::set_difference(ca.begin(), ca.end(), cb.begin(), cb.end(), std::back_inserter(onlyA));
  std::set_difference(cb.begin(), cb.end(), ca.begin(), ca.end(), std::back_inserter(onlyB));
  d.onlyFirstColumns = points(onlyA), d.onlySecondColumns = points(onlyB);
  return d;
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

void drawStepFrames(const FrameRecord& record, int from, int to, int every,
                    const std::function<bool(const std::uint8_t* canvas)>& take) {
  const auto drawn = [&](int step) {
    drawPartialFrame(record, step);
    return take(&canvas[0][0]);
  };
  for (int step = from; step <= to; step += every)
    if (!drawn(step)) return;
  // With from 0, to 10 and every 4 the loop draws 0, 4 and 8, and the remainder 2 adds 10. With no
  // remainder the loop has already drawn to.
  if ((to - from) % every) drawn(to);
}

void drawPartialFrame(const FrameRecord& record, int calls) {
  drawMap();
  if (record.triangle != -1) drawTriangle(record.triangle, seenWallColor, seenOpenColor);
  for (int k = 0; k < calls && k < static_cast<int>(record.calls.size()); k++) {
    // What one call of the sweep draws, in its order.
    const SweepCall& call = record.calls[k];
    fillSweptTriangle(call.front.tIdx);
    for (const Vec2D at : call.columns) drawColumn(at);
  }
  drawPoint(record.eye, wireWallColor);
}
