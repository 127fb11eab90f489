// The eye's frame as the explorer studies it: the sweep shown, where the
// other sweep differs from it, the exact truth, how the two compare, and
// the calls where the designed sweep lost what the eye sees. Made afresh
// whenever the eye or the world moves; everything else only shows it.
#pragma once

#include <vector>

#include "explorer/record/sweep_record.h"
#include "visibility/compare.h"
#include "visibility/region.h"
#include "visibility/visible_path.h"

// How far the sweep follows the path along which the eye sees a triangle
// (its widest piece, visible_path.h): calls[k] is the call that looked
// through path.exits[k], made by calls[k - 1] (or a first call). Where calls
// stop short of the exits, the last of them chose not to follow the next
// exit: the path breaks there.
struct FollowedPath {
  VisiblePath path; // no triangles when the eye sees the triangle whole, or not at all
  std::vector<int> calls;
};

// Precondition: truth is the record's eye's, triangle one of the world's.
FollowedPath followPath(const FrameRecord& record, const Visibility& truth, int triangle);

// A call that loses a triangle: the call, and the triangle it turns away from.
struct LosingCall {
  int call; // index into the record's calls
  int missed;
};

// For each missed triangle (visible, never filled) the call where the
// sweep leaves the path the eye sees it along: the last call that follows
// it, which turned away from the path's next edge. In call order (a call
// may lose several); a missed triangle whose path no call follows has none.
std::vector<LosingCall> losingCalls(const FrameRecord& record, const Visibility& truth, const std::vector<int>& missed);

struct SweptFrame {
  FrameRecord record;         // the sweep shown: the designed one when both are
  SweepDifference difference; // with both: where the sound sweep differs from it
  Visibility truth;
  Comparison comparison;
  BareWalls bare; // walls the eye sees that the sweep gives no column where it sees them
  std::vector<SweptColumn> columns;
  std::vector<LosingCall> losing; // none for the sound sweep, which loses nothing by design
};

// Which sweep a frame shows: one of the two, or the designed one with where
// the sound one differs marked over it.
enum class SweepView { designed, sound, both };

// Sweeps the frame from at as view asks. Precondition: the world is linked
// and the screen (the canvas) is open.
SweptFrame sweepFrame(SweepView view, Vec2D at);

inline int callCount(const SweptFrame& frame) { return static_cast<int>(frame.record.calls.size()); }
