// The eye's frame as the explorer studies it: the sweep shown, where the
// other sweep differs from it, the exact truth, how the two compare, and
// the calls where the designed sweep lost what the eye sees. Made afresh
// whenever the eye or the world moves; everything else only shows it.
#pragma once

#include <vector>

#include "explorer/record/sweep_record.h"
#include "visibility/compare.h"
#include "visibility/region.h"

// A call that loses a triangle: the call, and the triangle it turns away from.
struct LosingCall {
  int call; // index into the record's calls
  int missed;
};

// For each missed triangle (visible, never filled) the call that looked into
// its neighbour and followed the other edge instead of the one into it: where
// the sweep lost it. In call order; a missed triangle no call turned away from
// (its neighbours were never looked into) has none.
std::vector<LosingCall> losingCalls(const FrameRecord& record, const std::vector<int>& missed);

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
