#include "view/sweep.h"

#include <algorithm>

#include "view/draw.h"
#include "world/soundness.h"
#include "world/topology.h"

const SweepObserver* sweepObserver = nullptr;

namespace {

int callsLeft;    // calls the sweep in progress may still make
long samplesLeft; // and samples, all its walls together
bool soundSweep;  // whether the part of the mesh it can reach is sound

void tellCall(Edge front, Vec2D clipVec, int depth, SweepCase how) {
  if (sweepObserver && sweepObserver->call) sweepObserver->call(sweepObserver->context, front, clipVec, depth, how);
}

void tellColumn(Vec2D position) {
  if (sweepObserver && sweepObserver->column) sweepObserver->column(sweepObserver->context, position);
}

void tellGuard(SweepGuard which, Edge front, int depth) {
  if (sweepObserver && sweepObserver->guard) sweepObserver->guard(sweepObserver->context, which, front, depth);
}

// Whether another sample may be taken after `samples`, the last step
// having moved the sample point or not.
bool maySampleAgain(long samples, bool moved) {
  if (!soundSweep) return samples < maxWallSamples;
  // The point's coordinates only ever move one way, so a loop that does
  // not end runs into a step too small to move it at all: a step that
  // leaves it where it was will never take it past the boundary.
  if (samples > 0 && !moved) return false;
  return samples < maxLongWallSamples && samplesLeft-- > 0;
}

// Samples the wall front from the sweep point up to the right boundary.
void sampleWall(Edge front, Vec2D clipVec, int depth) {
  const Vec2D delta = computeDelta(front);
  const Vec2D rightVec = edgeStart(front);
  const Vec2D leftVec = edgeEnd(front);
  int ok = 0;
  // Slide the sweep point along the sweep ray onto the wall's line.
  const Vec2D projVec = intersect(eye, currentVec, leftVec, rightVec, ok);
  // The point is stepped in a local and stored back once the wall is done:
  // the global, written a float at a time and read whole, would stall
  // every step on the store it has just made.
  Vec2D point = ok ? projVec : currentVec;
  long samples = 0;
  bool moved = true;
  while (left(point, eye, clipVec)) {
    if (!maySampleAgain(samples, moved)) {
      currentVec = point;
      tellGuard(SweepGuard::samples, front, depth);
      return;
    }
    samples++;
    drawColumn(point);
    tellColumn(point);
    const Vec2D before = point;
    vecAdd(point, delta);
    moved = before.x != point.x || before.y != point.y;
  }
  currentVec = point;
}

void drawMazeAt(Edge front, Vec2D clipVec, int depth) {
  if (depth >= maxSweepDepth() || callsLeft <= 0) {
    tellGuard(depth >= maxSweepDepth() ? SweepGuard::depth : SweepGuard::calls, front, depth);
    return;
  }
  callsLeft--;
  fillSweptTriangle(front.tIdx);
  if (isWall(front)) {
    tellCall(front, clipVec, depth, SweepCase::wall);
    sampleWall(front, clipVec, depth);
    return;
  }
  // Look through the open edge into the neighbour.
  const Edge le = getNewLeftEdge(front);
  const Edge re = getNewRightEdge(front);
  const Vec2D newVec = edgeStart(le); // the neighbour's far vertex
  if (left(newVec, eye, currentVec)) {
    // The sweep has passed the far vertex: only the right edge can show more.
    tellCall(front, clipVec, depth, SweepCase::right);
    drawMazeAt(re, clipVec, depth + 1);
  } else if (left(newVec, eye, clipVec)) {
    // The far vertex lies inside the wedge: split there, left part first.
    tellCall(front, clipVec, depth, SweepCase::split);
    drawMazeAt(le, newVec, depth + 1);
    drawMazeAt(re, clipVec, depth + 1);
  } else {
    // The far vertex lies on or beyond the right boundary.
    tellCall(front, clipVec, depth, SweepCase::left);
    drawMazeAt(le, clipVec, depth + 1);
  }
}

} // namespace

int maxSweepDepth() { return tCount; }

int maxSweepCalls(int start) { return soundAround[start] ? (vCount + 1) * tCount : std::max(16, tCount / 3); }

const char* sweepCaseName(SweepCase how) {
  switch (how) {
  case SweepCase::wall: return "wall";
  case SweepCase::right: return "right";
  case SweepCase::split: return "split";
  case SweepCase::left: return "left";
  }
  return "?";
}

const char* sweepGuardName(SweepGuard which) {
  switch (which) {
  case SweepGuard::samples: return "samples";
  case SweepGuard::depth: return "depth";
  case SweepGuard::calls: return "calls";
  }
  return "?";
}

Vec2D computeDelta(Edge e) {
  const Vec2D v2 = edgeStart(e);
  const Vec2D v1 = edgeEnd(e);
  return Vec2D((v2.x - v1.x) / deltaFactor, (v2.y - v1.y) / deltaFactor);
}

Vec2D intersect(Vec2D a, Vec2D b, Vec2D c, Vec2D d, int& ok) {
  const float d1x = b.x - a.x;
  const float d1y = b.y - a.y;
  const float d2x = d.x - c.x;
  const float d2y = d.y - c.y;
  const float cross = d1x * d2y - d1y * d2x;
  ok = cross != 0 ? 1 : 0;
  if (!ok) return Vec2D();
  const float along = (a.y * d2x - c.y * d2x - a.x * d2y + c.x * d2y) / cross; // parameter on a-b
  return Vec2D(a.x + along * d1x, a.y + along * d1y);
}

void vecAdd(Vec2D& v, Vec2D delta) {
  v.x = v.x + delta.x;
  v.y = v.y + delta.y;
}

void drawMaze(Edge front, Vec2D clipVec) {
  soundSweep = soundAround[front.tIdx];
  callsLeft = maxSweepCalls(front.tIdx); // each sweep from the display loop gets its own budget
  samplesLeft = maxLongWallSamples;
  drawMazeAt(front, clipVec, 0);
}
