// Where the eye starts on a world whose start position may lie in no
// triangle, as an imported floor's often does.
#pragma once

#include "world/world.h"

constexpr float defaultStartX = 15;
constexpr float defaultStartY = 55;

struct StartPlace {
  Vec2D eye;
  int triangle;   // the triangle that holds it, or -1 when none does
  bool atDefault; // the eye is the default start, (15, 55)
};

// The largest triangle whose centroid the program's point location puts in
// it (the first of them), or the largest of all when there is none; -1 for
// a world of no triangles. Precondition: the world is linked.
int largestTriangle();

// (15, 55) when a triangle holds it; else the centroid of the largest
// triangle (largestTriangle()), where an eye sees the most of the floor
// about it. Precondition: the world is linked.
StartPlace startPlace();
