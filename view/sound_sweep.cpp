#include "view/sound_sweep.h"

#include <cfloat>

#include "view/sweep_steps.h"
#include "visibility/exact.h"
#include "world/topology.h"

namespace {

using namespace sweepstep;

Vec2D leftBound; // the true left end of the wedge still to draw: a vertex direction

// How many samples from p on, a tenth of the wall apart toward its right
// end, lie on the wall (p a rounded point on its line): none when p lies
// before the left end, and none past the right end, within a float's
// rounding of the wall's length.
long samplesOnWall(Vec2D p, Vec2D left, Vec2D right) {
  const double dx = double(right.x) - left.x, dy = double(right.y) - left.y;
  const double length2 = dx * dx + dy * dy;
  if (!(length2 > 0)) return 0;
  const double along = ((double(p.x) - left.x) * dx + (double(p.y) - left.y) * dy) / length2; // 0 .. 1 on the wall
  const double tolerance = 2 * double(FLT_EPSILON);
  if (along < -tolerance || along > 1 + tolerance) return 0;
  return static_cast<long>((1 + tolerance - along) * deltaFactor) + 1;
}

void sampleWall(Edge front, Vec2D clipVec, int depth) {
  // The sweep point has passed this wall's wedge already: nothing of it shows.
  if (!left(currentVec, eye, clipVec)) return;
  const Vec2D rightVec = edgeStart(front);
  const Vec2D leftVec = edgeEnd(front);
  // The sweep point may lag behind the wedge's left end (a wall before ended
  // at its segment's end, short of its clip ray): the samples then start
  // from the left end, since everything left of it is drawn already.
  const Vec2D from = left(currentVec, eye, leftBound) ? leftBound : currentVec;
  int ok = 0;
  // Slide the sweep point along that ray onto the wall's line.
  const Vec2D projVec = intersect(eye, from, leftVec, rightVec, ok);
  if (!ok) return; // the sweep ray runs along the wall: no sample lies on it
  const long fit = samplesOnWall(projVec, leftVec, rightVec);
  long taken = 0;
  sampleFrom(front, clipVec, depth, projVec, [fit, &taken](Vec2D) { return taken++ < fit; });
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
  const Edge le = getNewLeftEdge(front);
  const Edge re = getNewRightEdge(front);
  const Vec2D newVec = edgeStart(le); // the neighbour's far vertex
  if (side(newVec, eye, leftBound) >= 0) {
    // The far vertex lies on or left of the wedge's left bound.
    tellCall(front, clipVec, depth, SweepCase::right);
    drawMazeSoundAt(re, clipVec, depth + 1);
  } else if (side(newVec, eye, clipVec) > 0) {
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
  drawMazeSoundAt(front, clipVec, 0);
}
