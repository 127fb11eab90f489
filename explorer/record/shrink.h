// A world cut down to the least that still shows a miss of the sweep: for
// a bug report, a test, or a picture of what goes wrong.
#pragma once

#include <string>

#include "world/world.h"

struct ShrinkResult {
  bool found = false; // false: the sweep misses nothing at the eye; nothing was cut
  std::string world;  // the shrunk world's file
  Vec2D eye;
  int missed = -1; // a triangle of the shrunk world the sweep misses
  int trianglesBefore = 0, trianglesAfter = 0;
  int verticesBefore = 0, verticesAfter = 0;
};

// Starting from the world in the tables (linked) and an eye where the
// chosen sweep (view/sweep_choice.h) misses a truly visible triangle, cuts
// the world down while a miss remains: first every triangle the eye does
// not see at once, then triangles one at a time (the edges they shared
// become walls) until none can go, then the vertices no triangle uses;
// last, each vertex in turn moves to whole-number coordinates where that
// keeps the mesh sound and the miss. Each step is kept only if the sweep
// still misses at the eye, so the same input always gives the same world.
// Leaves the shrunk world in the tables. Precondition: the screen is open.
ShrinkResult shrinkToMiss(Vec2D eye);
