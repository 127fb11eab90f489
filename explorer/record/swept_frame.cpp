/*
 * Builds one eye's frame for study: sweeps it, computes the exact truth, and finds the calls where
 * the two part. In sweepFrame each result feeds the next: the record gives fills and columns,
 * these are compared with the truth, and the missed triangles go to losingCalls, which follows
 * each one's visible path through an index of the calls by edge.
 */
#include "explorer/record/swept_frame.h"

#include <algorithm>
#include <map>

#include "explorer/record/call_tree.h"

namespace {

// The record's calls by the edge they look through, and each one's parent.
struct CallIndex {
  std::multimap<int, int> at;
  std::vector<int> parents;
};

// Unique while eIdx is 0 to 2: triangle 4, edge 2 gives 14, and triangle 5, edge 0 gives 15.
int edgeKey(Edge e) { return e.tIdx * 3 + e.eIdx; }

CallIndex indexCalls(const FrameRecord& record) {
  CallIndex index{{}, callParents(record)};
  for (size_t k = 0; k < record.calls.size(); k++)
    index.at.emplace(edgeKey(record.calls[k].front), static_cast<int>(k));
  return index;
}

FollowedPath follow(const CallIndex& calls, const Visibility& truth, int triangle) {
  FollowedPath followed;
  const VisiblePiece* piece = widestPiece(truth, triangle);
  if (!piece || piece->whole) return followed;
  followed.path = pathOfPiece(truth, *piece);
  for (const Edge exit : followed.path.exits) {
    // Several calls may look through one edge, so only one made by the call matched last continues
    // the path. At the first exit, -1 asks for a call without a parent.
    const int parent = followed.calls.empty() ? -1 : followed.calls.back();
    int next = -1;
    for (auto [at, end] = calls.at.equal_range(edgeKey(exit)); at != end && next < 0; ++at)
      if (calls.parents[static_cast<size_t>(at->second)] == parent) next = at->second;
    if (next < 0) break;
    followed.calls.push_back(next);
  }
  return followed;
}

} // namespace

FollowedPath followPath(const FrameRecord& record, const Visibility& truth, int triangle) {
  return follow(indexCalls(record), truth, triangle);
}

std::vector<LosingCall> losingCalls(const FrameRecord& record, const Visibility& truth,
                                    const std::vector<int>& missed) {
  if (missed.empty()) return {};
  const CallIndex calls = indexCalls(record);
  std::vector<LosingCall> losing;
  for (const int m : missed)
    if (const FollowedPath f = follow(calls, truth, m); !f.calls.empty()) losing.push_back({f.calls.back(), m});
  std::stable_sort(losing.begin(), losing.end(),
                   [](const LosingCall& a, const LosingCall& b) { return a.call < b.call; });
  return losing;
}

SweptFrame sweepFrame(SweepView view, Vec2D at) {
  SweptFrame f;
  f.record = recordSweepWith(view == SweepView::sound ? SweepKind::sound : SweepKind::designed, at);
  // The sound sweep goes second, so the onlyFirst lists hold what the designed one alone drew.
  if (view == SweepView::both) f.difference = differenceOf(f.record, recordSweepWith(SweepKind::sound, at));
  f.truth = computeVisibility(at);
  f.columns = sweptColumns(f.record);
  f.comparison = compareWithTruth(f.truth, filledTriangles(f.record), f.columns);
  f.bare = wallsSeenWithoutColumn(f.truth, f.columns);
  if (view != SweepView::sound) f.losing = losingCalls(f.record, f.truth, f.comparison.missed);
  return f;
}
