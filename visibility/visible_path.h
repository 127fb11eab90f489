// The way the eye sees into a triangle: the triangles one wedge of the truth
// crosses on its way from the eye, and the edge it leaves each one by; and,
// for a triangle the eye does not see, the wall that hides it.
//
// The path is found again from the piece's wedge alone: every bound of a
// wedge comes from a vertex the expansion narrowed to, so in each triangle
// it crosses, the whole wedge lies within the one edge it leaves by. The
// walk asks the same exact side() tests as the expansion (region.h).
#pragma once

#include <vector>

#include "visibility/region.h"

struct VisiblePath {
  Wedge wedge;
  std::vector<int> triangles; // from a start triangle to the one seen, in order
  std::vector<Edge> exits;    // exits[k]: the edge of triangles[k] into triangles[k + 1]
};

// The path of a piece of the truth that is not a start triangle's; empty
// triangles when no walk from a start triangle reaches the piece's
// triangle in its depth (a mesh whose neighbours disagree).
VisiblePath pathOfPiece(const Visibility& truth, const VisiblePiece& piece);

// The widest piece through which the truth sees triangle i (the first of
// the widest), a start triangle's whole piece first; null when none does.
const VisiblePiece* widestPiece(const Visibility& truth, int i);

// The wall the eye sees in the direction of p, nearest the eye along it,
// when it lies before p: what hides p. False when the truth sees no wall
// that way before p (p is seen, or the truth stopped short).
bool wallBefore(const Visibility& truth, Vec2D p, Edge& wall);
