#include "view/sweep.h"

#include <algorithm>

#include "view/sweep_steps.h"
#include "world/topology.h"

const SweepObserver* sweepObserver = nullptr;

namespace sweepstep {
int callsLeft;
long samplesLeft;
bool soundMesh;
} // namespace sweepstep

namespace {

using namespace sweepstep;

// Samples the wall front from the sweep point up to the right boundary.
void sampleWall(Edge front, Vec2D clipVec, int depth) {
  const Vec2D rightVec = edgeStart(front);
  const Vec2D leftVec = edgeEnd(front);
  int ok = 0;
  // Slide the sweep point along the sweep ray onto the wall's line.
  const Vec2D projVec = intersect(eye, currentVec, leftVec, rightVec, ok);
  // While the sample lies left of the right boundary.
  sampleFrom(front, depth, ok ? projVec : currentVec,
             [clipVec](long, Vec2D point) { return left(point, eye, clipVec); });
}

void drawMazeAt(Edge front, Vec2D clipVec, int depth) {
  if (refused(front, depth)) return;
  fillSweptTriangle(front.tIdx);
  if (isWall(front)) {
    tellCall(front, clipVec, depth, SweepCase::wall);
    sampleWall(front, clipVec, depth);
    return;
  }
  // Look through the open edge into the neighbour.
  const auto [le, re] = edgesBeyond(front);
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

void drawMaze(Edge front, Vec2D clipVec) {
  begin(front);
  drawMazeAt(front, clipVec, 0);
}
