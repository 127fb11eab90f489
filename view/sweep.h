// The visibility sweep: from one edge of a triangle, seen from the eye,
// fill every triangle reached through open edges and sample every wall met,
// left to right, advancing the one global sweep point currentVec.
#pragma once

#include <algorithm>

#include "world/soundness.h"
#include "world/world.h"

constexpr int deltaFactor = 10; // samples on a wall seen whole

// Guards against meshes that break the invariants (zero-length walls,
// clockwise or overlapping triangles): never reached on a sound mesh.
//
// A wall seen whole takes at most 11 samples. But a sweep point slid onto
// a wall seen almost end-on (with the eye almost on its line) may land far
// outside it, since the crossing of two nearly parallel lines rounds badly,
// and then the loop runs on by itself for hundreds of thousands of columns
// in the worst valid meshes found (589,380 on a fan). Where the part of the
// mesh a sweep can reach is sound (soundAround of the triangle it starts
// in), a wall is therefore sampled until the loop ends by itself, unless a
// step leaves the sample point where it was (then it never ends) or
// maxLongWallSamples are taken, on that wall or on all the walls of one
// sweep together, which bounds the work of a frame. Anywhere else walls
// seen from behind are common, and a wall stops at maxWallSamples.
constexpr int maxWallSamples = 2 * deltaFactor + 1;
constexpr long maxLongWallSamples = 1L << 20;

// Every wedge lies within its parent's, so a ray through a leaf's wedge
// crosses every triangle of its path, and a ray meets a triangle once: no
// valid path is deeper than the world has triangles.
inline int maxSweepDepth() { return tCount; } // asked at every call

// On a sound mesh (world/soundness.h) a sweep splits at most once per
// vertex direction, so it has at most vCount + 1 leaves, each at the end of
// a path of at most tCount calls. On any other mesh nothing bounds the
// recursion but this budget, and each call may fill the whole screen, so
// it is tight: a third of the triangles a sweep (so about tCount a frame),
// and at least 16, enough for a small broken world to be swept whole.
// The mesh is judged where the sweep can reach (soundAround of the triangle
// it starts in), so that a defect elsewhere changes no frame.
// Inline: both sweeps ask it at every start.
inline int maxSweepCalls(int start) { return soundAround[start] ? (vCount + 1) * tCount : std::max(16, tCount / 3); }

// Which way a call of drawMaze went.
enum class SweepCase { wall, right, split, left };

// Which guard stopped part of a sweep.
enum class SweepGuard { samples, depth, calls };

// "wall", "right", "split", "left"; "samples", "depth", "calls".
const char* sweepCaseName(SweepCase how);
const char* sweepGuardName(SweepGuard which);

// Told what the sweep does, for tests and tools; null in the program.
struct SweepObserver {
  void* context;
  void (*call)(void* context, Edge front, Vec2D clipVec, int depth, SweepCase how);
  void (*column)(void* context, Vec2D position);
  void (*guard)(void* context, SweepGuard which, Edge front, int depth);
};
extern const SweepObserver* sweepObserver;

// The steps of sampling a wall, inline since both sweeps take them at
// every wall and every sample.

// One tenth of wall e, pointing from its second (left) vertex to its first.
inline Vec2D computeDelta(Edge e) {
  const Vec2D v2 = edgeStart(e);
  const Vec2D v1 = edgeEnd(e);
  return Vec2D((v2.x - v1.x) / deltaFactor, (v2.y - v1.y) / deltaFactor);
}

// The crossing of line a-b with line c-d; ok is 0 (and the result (0, 0))
// when they are parallel or a segment has zero length.
inline Vec2D intersect(Vec2D a, Vec2D b, Vec2D c, Vec2D d, int& ok) {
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

inline void vecAdd(Vec2D& v, Vec2D delta) {
  v.x = v.x + delta.x;
  v.y = v.y + delta.y;
}

// Precondition: front is an edge of triangle front.tIdx seen from the eye's
// side, clipVec marks the right end of the wedge still to draw through it,
// and currentVec holds the sweep point.
void drawMaze(Edge front, Vec2D clipVec);
