// The positions the keys can reach from the start (15, 55): the lattice of
// odd whole numbers on both axes, (15 + 2i, 55 + 2j).
//
// Only odd whole numbers below 2^24 in magnitude are floats at all, so the
// lattice ends there: a box far out holds no position, however wide, and
// walking one never depends on adding 2 to a float or a double that is too
// large to change.
#pragma once

#include "world/world.h"

// The odd whole numbers x0, x0 + 2, ... x1 across and y0 ... y1 down; empty
// when x0 > x1 or y0 > y1.
struct LatticeBox {
  long long x0 = 1, x1 = -1, y0 = 1, y1 = -1;
  long long count() const;
};

// The lattice positions in the closed box of corners lo and hi; empty for a
// box with a coordinate that is not a number.
LatticeBox latticeBetween(Vec2D lo, Vec2D hi);

// The lattice positions in the bounding box of triangle i.
LatticeBox triangleLatticeBox(int i);

// visit(p) at every position of the box, row by row, top to bottom.
template <class Visit> void forEachPosition(const LatticeBox& box, Visit visit) {
  for (long long y = box.y0; y <= box.y1; y += 2)
    for (long long x = box.x0; x <= box.x1; x += 2) visit(Vec2D(static_cast<float>(x), static_cast<float>(y)));
}
