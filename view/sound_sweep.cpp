#include "view/sound_sweep.h"

#include <cfloat>
#include <cmath>

#include "view/sweep_steps.h"
#include "visibility/exact.h"
#include "world/topology.h"

namespace {

using namespace sweepstep;

Vec2D leftBound; // the true left end of the wedge still to draw: a vertex direction

// Whether p, a rounded point on the line of the segment from a to b, lies on
// the segment, within the rounding of its construction.
bool onSegment(Vec2D p, Vec2D a, Vec2D b) {
  const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
  const double along = (double(p.x) - a.x) * dx + (double(p.y) - a.y) * dy;
  const double length2 = dx * dx + dy * dy;
  const double slack = 8 * double(FLT_EPSILON) * length2;
  return along >= -slack && along <= length2 + slack;
}

void sampleWall(Edge front, Vec2D clipVec, int depth) {
  // The sweep point has passed this wall's wedge already: nothing of it shows.
  if (side(currentVec, eye, clipVec) <= 0) return;
  const Vec2D rightVec = edgeStart(front);
  const Vec2D leftVec = edgeEnd(front);
  // The sweep point may lag behind the wedge's left end (a wall before ended
  // at its segment's end, short of its clip ray): the samples then start
  // from the left end, since everything left of it is drawn already.
  const Vec2D from = side(currentVec, eye, leftBound) > 0 ? leftBound : currentVec;
  int ok = 0;
  // Slide the sweep point along that ray onto the wall's line.
  const Vec2D projVec = intersect(eye, from, leftVec, rightVec, ok);
  if (!ok) return; // the sweep ray runs along the wall: no sample lies on it
  sampleFrom(front, clipVec, depth, projVec, [&](Vec2D p) { return onSegment(p, rightVec, leftVec); });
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
