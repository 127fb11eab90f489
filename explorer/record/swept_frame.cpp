#include "explorer/record/swept_frame.h"

#include <algorithm>

#include "world/topology.h"

namespace {

// The edge a call looked at but did not follow: the left one when it went
// right, the right one when it went left.
bool turnedAwayFrom(const SweepCall& call, Edge& skipped) {
  if (call.how == SweepCase::right)
    skipped = getNewLeftEdge(call.front);
  else if (call.how == SweepCase::left)
    skipped = getNewRightEdge(call.front);
  else
    return false;
  return skipped.tIdx >= 0;
}

} // namespace

std::vector<LosingCall> losingCalls(const FrameRecord& record, const std::vector<int>& missed) {
  std::vector<char> isMissed(static_cast<size_t>(std::max(tCount, 0)), 0);
  for (const int m : missed)
    if (m >= 0 && m < tCount) isMissed[static_cast<size_t>(m)] = 1;
  std::vector<LosingCall> losing;
  for (size_t k = 0; k < record.calls.size(); k++) {
    Edge skipped;
    if (!turnedAwayFrom(record.calls[k], skipped)) continue;
    const int beyond = n[skipped.tIdx][skipped.eIdx];
    if (beyond >= 0 && !w[skipped.tIdx][skipped.eIdx] && isMissed[static_cast<size_t>(beyond)]) {
      losing.push_back({static_cast<int>(k), beyond});
      isMissed[static_cast<size_t>(beyond)] = 0; // the first call that lost it
    }
  }
  return losing;
}

SweptFrame sweepFrame(SweepView view, Vec2D at) {
  SweptFrame f;
  f.record = recordSweepWith(view == SweepView::sound ? SweepKind::sound : SweepKind::designed, at);
  if (view == SweepView::both) f.difference = differenceOf(f.record, recordSweepWith(SweepKind::sound, at));
  f.truth = computeVisibility(at);
  f.columns = sweptColumns(f.record);
  f.comparison = compareWithTruth(f.truth, filledTriangles(f.record), f.columns);
  f.bare = wallsSeenWithoutColumn(f.truth, f.columns);
  if (view != SweepView::sound) f.losing = losingCalls(f.record, f.comparison.missed);
  return f;
}
