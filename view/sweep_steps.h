// What the two sweeps (sweep.h, sound_sweep.h) do alike: the budget of one
// sweep, what its observer is told, and the loop that samples a wall. For
// the sweeps' own files only; inline, since the loop is the hottest code of
// a frame.
#pragma once

#include "view/draw.h"
#include "view/sweep.h"
#include "world/soundness.h"

namespace sweepstep {

extern int callsLeft;    // calls the sweep in progress may still make
extern long samplesLeft; // and samples, all its walls together
extern bool soundMesh;   // whether the part of the mesh it can reach is sound

// The budgets of a sweep that starts through front.
inline void begin(Edge front) {
  soundMesh = soundAround[front.tIdx];
  callsLeft = maxSweepCalls(front.tIdx); // each sweep from the display loop gets its own budget
  samplesLeft = maxLongWallSamples;
}

inline void tellCall(Edge front, Vec2D clipVec, int depth, SweepCase how) {
  if (sweepObserver && sweepObserver->call) sweepObserver->call(sweepObserver->context, front, clipVec, depth, how);
}

inline void tellColumn(Vec2D position) {
  if (sweepObserver && sweepObserver->column) sweepObserver->column(sweepObserver->context, position);
}

inline void tellGuard(SweepGuard which, Edge front, int depth) {
  if (sweepObserver && sweepObserver->guard) sweepObserver->guard(sweepObserver->context, which, front, depth);
}

// Whether a call at depth is refused by the depth or the calls guard; a
// call that may go on is counted.
inline bool refused(Edge front, int depth) {
  if (depth < maxSweepDepth() && callsLeft > 0) {
    callsLeft--;
    return false;
  }
  tellGuard(depth >= maxSweepDepth() ? SweepGuard::depth : SweepGuard::calls, front, depth);
  return true;
}

// Whether another sample may be taken after `samples`, the last step
// having moved the sample point or not, on a part of the mesh that is
// sound or not, with `budget` samples left to the sweep: counted down for
// each sample it lets be taken.
inline bool maySampleAgain(long samples, bool moved, bool sound, long& budget) {
  if (!sound) return samples < maxWallSamples;
  // The point's coordinates only ever move one way, so a loop that does
  // not end runs into a step too small to move it at all: a step that
  // leaves it where it was will never take it past the boundary.
  if (samples > 0 && !moved) return false;
  return samples < maxLongWallSamples && budget-- > 0;
}
inline bool maySampleAgain(long samples, bool moved) { return maySampleAgain(samples, moved, soundMesh, samplesLeft); }

// Takes the sample at point (counting it in samples) and steps point on
// by delta; moved says whether the step moved it. Always inlined: merely
// inline, it let the compiler lay out both sweeps' sampling loops round
// it differently, and that alone moved their speed by a few percent.
[[gnu::always_inline]] inline void takeSample(long& samples, Vec2D& point, Vec2D delta, bool& moved) {
  samples++;
  drawColumn(point);
  tellColumn(point);
  const Vec2D before = point;
  vecAdd(point, delta);
  moved = before.x != point.x || before.y != point.y;
}

// Samples wall front from point on, a step of computeDelta(front) at a
// time, while mayDraw(samples, point) holds (samples: those taken so far);
// currentVec is left where the samples stopped. The point is stepped in a
// local and stored back once the wall is done: the global, written a float
// at a time and read whole, would stall every step on the store it has
// just made.
template <class MayDraw> inline void sampleFrom(Edge front, int depth, Vec2D point, MayDraw mayDraw) {
  const Vec2D delta = computeDelta(front);
  long samples = 0;
  bool moved = true;
  while (mayDraw(samples, point)) {
    if (!maySampleAgain(samples, moved)) {
      currentVec = point;
      tellGuard(SweepGuard::samples, front, depth);
      return;
    }
    takeSample(samples, point, delta, moved);
  }
  currentVec = point;
}

} // namespace sweepstep
