#include "view/sound_sweep.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "view/sweep_steps.h"
#include "visibility/orientation_filter.h"
#include "world/soundness.h"
#include "world/topology.h"

namespace {

using namespace sweepstep;

Vec2D leftBound; // the true left end of the wedge still to draw: a vertex direction
float sideBound; // the orientation filter's bound for every test of this sweep

// Where p (a rounded point on the wall's line) lies along the wall, 0 at
// its left end and 1 at its right one, given inverseSquareLength of the
// wall: that division is made before the crossing is known, so that only
// a product waits on it (it rounds within an ulp of dividing here, far
// inside alongTolerance).
double alongWall(Vec2D p, Vec2D left, Vec2D right, double inverseSquare) {
  const double dx = double(right.x) - left.x, dy = double(right.y) - left.y;
  return ((double(p.x) - left.x) * dx + (double(p.y) - left.y) * dy) * inverseSquare;
}
double inverseSquareLength(Vec2D left, Vec2D right) {
  const double dx = double(right.x) - left.x, dy = double(right.y) - left.y;
  return 1 / (dx * dx + dy * dy);
}

// Within a float's rounding of the wall's length of its ends.
constexpr double alongTolerance = 2 * double(FLT_EPSILON);

// How many samples from a point `along` the wall on, a tenth of the wall
// apart toward its right end, lie on it, within alongTolerance.
long samplesOnWall(double along) { return static_cast<long>((1 + alongTolerance - along) * deltaFactor) + 1; }

// Where the ray from the eye through `through` meets the wall, found in
// double and kept to the segment: for a crossing the float one rounds off
// the wall, which happens a few units in the last place past an end and
// far off it where the ray runs almost along the wall. The ray meets the
// segment in exact arithmetic (it lies in the wall's wedge), so the
// nearest point of the segment stands for it. False when, in double too,
// the ray runs along the wall.
bool crossingOnWall(Vec2D through, Vec2D left, Vec2D right, Vec2D& at) {
  const double rx = double(through.x) - eye.x, ry = double(through.y) - eye.y;
  const double wx = double(right.x) - left.x, wy = double(right.y) - left.y;
  const double cross = rx * wy - ry * wx;
  if (cross == 0) return false;
  const double along = ((double(left.x) - eye.x) * ry - (double(left.y) - eye.y) * rx) / cross;
  if (!(along > 0))
    at = left; // also for a crossing that is not a number
  else if (along >= 1)
    at = right;
  else
    at = Vec2D(static_cast<float>(left.x + along * wx), static_cast<float>(left.y + along * wy));
  return true;
}

// Samples wall front from point on, as sampleFrom (view/sweep_steps.h)
// does, but at most `fit` samples and, after the first, only while they
// lie left of the clip ray; currentVec is left where they stopped.
// The loop calls out (to draw, to the observer), so the compiler must
// read a global again after every step: what the steps share is held in
// locals instead (the eye, the clip ray's direction, the mesh's soundness,
// the sweep's sample budget), which stay in registers. So an observer
// told of a column reads a budget that is only brought up to date when
// the wall is done.
void sampleUpTo(Edge front, int depth, Vec2D point, Vec2D clipVec, long fit) {
  // The start lies on the wall, both ways of finding it make sure of it,
  // so fit is at least 1; were it not, the wall would get no sample rather
  // than one off it.
  if (fit < 1) {
    currentVec = point;
    return;
  }
  const Vec2D delta = computeDelta(front);
  const Vec2D from = eye, toClip(clipVec.x - from.x, clipVec.y - from.y);
  const bool sound = soundMesh;
  long budget = samplesLeft;
  long samples = 0;
  bool moved = true;
  do {
    if (!maySampleAgain(samples, moved, sound, budget)) {
      samplesLeft = budget, currentVec = point;
      tellGuard(SweepGuard::samples, front, depth);
      return;
    }
    takeSample(samples, point, delta, moved);
  } while (samples < fit && leftOfRay(point, from, toClip));
  samplesLeft = budget, currentVec = point;
}

void sampleWall(Edge front, Vec2D clipVec, int depth) {
  // The wedge through this wall runs from leftBound to the clip ray, and
  // nothing shows through an empty one. On a sound mesh only a start's own
  // edge can have one (the eye on it or on one of its ends): every wedge
  // deeper down lies strictly between two vertex directions that a split
  // or a wall before set apart.
  // A first call comes here only where the sweep starts at a wall, and
  // such a sweep has no shared bound (drawMazeSound below): its one test
  // works out a bound of its own.
  if (depth == 0 ? filteredSide(leftBound, eye, clipVec) <= 0
                 : !soundMesh && filteredSideWithin(leftBound, eye, clipVec, sideBound) <= 0)
    return;
  const Vec2D rightVec = edgeStart(front);
  const Vec2D leftVec = edgeEnd(front);
  const double inverseSquare = inverseSquareLength(leftVec, rightVec);
  // The samples start where the sweep point is, as the designed sweep's do,
  // when it lies inside the wedge. It may lag behind the wedge's left end
  // (a wall before ended at its segment's end, short of its clip ray), or
  // have passed the clip ray (the last step of a wall before went past this
  // narrower wedge too): then they start from the left end, since
  // everything left of it is drawn already. In a sweep's first call the
  // point is that end.
  // Both tests are made, as integers, so that neither waits on a branch.
  Vec2D from = leftBound;
  if (depth > 0) {
    const bool inside = (static_cast<int>(left(currentVec, eye, leftBound) == 0) &
                         static_cast<int>(left(currentVec, eye, clipVec) != 0)) != 0;
    if (inside) from = currentVec;
  }
  int ok = 0;
  // Slide the sweep point along that ray onto the wall's line.
  Vec2D start = intersect(eye, from, leftVec, rightVec, ok);
  double along = ok ? alongWall(start, leftVec, rightVec, inverseSquare) : 0;
  if (!ok || !(along >= -alongTolerance && along <= 1 + alongTolerance)) {
    // (A wall of no length comes here too, and gets no sample.)
    if (!crossingOnWall(from, leftVec, rightVec, start)) return;
    along = alongWall(start, leftVec, rightVec, inverseSquare);
  }
  // The first sample lies on the ray through `from`, inside the wedge, so
  // it is drawn even when rounding puts it on or past the clip ray of a
  // very narrow wedge: the wall is seen there, so it gets a column.
  sampleUpTo(front, depth, start, clipVec, samplesOnWall(along));
}

void drawMazeSoundAt(Edge front, Vec2D clipVec, int depth) {
  if (refused(front, depth)) return;
  fillSweptTriangle(front.tIdx);
  if (isWall(front)) {
    tellCall(front, clipVec, depth, SweepCase::wall);
    sampleWall(front, clipVec, depth);
    leftBound = clipVec; // the wedge is drawn up to the clip ray
    return;
  }
  // Look through the open edge into the neighbour.
  const auto [le, re] = edgesBeyond(front);
  const Vec2D newVec = edgeStart(le); // the neighbour's far vertex
  if (filteredSideWithin(newVec, eye, leftBound, sideBound) >= 0) {
    // The far vertex lies on or left of the wedge's left bound.
    tellCall(front, clipVec, depth, SweepCase::right);
    drawMazeSoundAt(re, clipVec, depth + 1);
  } else if (filteredSideWithin(newVec, eye, clipVec, sideBound) > 0) {
    // The far vertex lies inside the wedge: split there, left part first.
    tellCall(front, clipVec, depth, SweepCase::split);
    drawMazeSoundAt(le, newVec, depth + 1);
    drawMazeSoundAt(re, clipVec, depth + 1);
  } else {
    // The far vertex lies on or beyond the right boundary.
    tellCall(front, clipVec, depth, SweepCase::left);
    drawMazeSoundAt(le, clipVec, depth + 1);
  }
}

} // namespace

void drawMazeSound(Edge front, Vec2D clipVec) {
  begin(front);
  leftBound = currentVec;
  // Every point a test takes is the eye, a triangle's corner or one of the
  // two the sweep starts from. A sweep that starts at a wall asks only one
  // question, and works out a bound for that alone.
  if (!isWall(front)) {
    const float outer = std::max(
        {cornerReach, std::fabs(clipVec.x), std::fabs(clipVec.y), std::fabs(currentVec.x), std::fabs(currentVec.y)});
    sideBound = sharedBound(outer, std::max(std::fabs(eye.x), std::fabs(eye.y)));
  }
  drawMazeSoundAt(front, clipVec, 0);
}
