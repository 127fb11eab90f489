// What the eye truly sees: a point is visible when the open segment from the
// eye to it crosses no wall (walls as the linked world flags them, and every
// edge of one triangle only).
//
// Found by expanding from the eye's triangle through open edges with a
// wedge of directions that each portal narrows; every bound of a wedge is a
// ray from the eye through a mesh vertex. All decisions are the exact side()
// test on float coordinates; only the outlines of pieces, made for drawing,
// are rounded (to double).
//
// Degenerate eyes get a defined answer:
// - the expansion starts from every triangle whose closed region holds the
//   eye, each seen whole: an eye on an edge starts on both sides of it (a
//   wall through the eye hides nothing, since the open segment never
//   touches it), an eye on a vertex starts in every triangle around it;
// - edges whose line passes through the eye subtend no angle and are not
//   looked through;
// - an eye in no triangle (outside the mesh, or in a hole) sees nothing.
// The expansion runs under a budget of pieces, wide where the eye's part of
// the mesh is sound (world/soundness.h: never reached there) and tight where
// it is not; `complete` says whether it finished. The truth's other work
// is bounded by its pieces: what drawing it costs, by visible_parts.h.
#pragma once

#include <vector>

#include "world/world.h"

// The directions from the eye between the ray through `right` and the ray
// through `left`, which lies left of it by side(); always under 180 degrees.
struct Wedge {
  Vec2D right;
  Vec2D left;
};

struct OutlinePoint {
  double x;
  double y;
};

// The part of one triangle seen through one wedge.
struct VisiblePiece {
  int triangle;
  bool whole; // a start triangle: seen whole, and wedge is unused
  Wedge wedge;
  int depth; // portals crossed to reach it
};

// A wall edge (an edge of the triangle it was reached in) and the wedge
// through which the eye sees it.
struct SeenWall {
  Edge wall;
  Wedge wedge;
};

struct Visibility {
  Vec2D eye;
  std::vector<int> startTriangles;
  std::vector<VisiblePiece> pieces;
  std::vector<SeenWall> walls;
  std::vector<char> visible; // per triangle: some piece of positive area is seen
  bool complete = true;      // false when the budget stopped the expansion
};

// The truth for eye in the linked world. Precondition: computeNeighbors and
// correctWalls have run, and every coordinate is finite.
Visibility computeVisibility(Vec2D eye);

// The same truth into `truth`, whatever it held, reusing its lists' memory:
// for work over many eyes.
void computeVisibility(Vec2D eye, Visibility& truth);

// The piece's outline, for drawing: rounded, counter-clockwise by left().
std::vector<OutlinePoint> pieceOutline(const Visibility& truth, const VisiblePiece& piece);

// Triangle cut down to the wedge seen from eye, as pieceOutline cuts it.
std::vector<OutlinePoint> wedgeOutline(int triangle, Vec2D eye, const Wedge& wedge);

// Whether the closed region of triangle i holds p; never for a triangle that
// is not strictly counter-clockwise.
bool triangleHolds(int i, Vec2D p);

// Whether direction p from the eye lies in the closed wedge.
bool inWedge(Vec2D eye, const Wedge& wedge, Vec2D p);

// The angle of a wedge in degrees (rounded).
double wedgeDegrees(Vec2D eye, const Wedge& wedge);

// The directions from eye into start triangle i, in degrees (rounded): all
// of them, half from an edge, the corner's angle from a vertex.
double wholeDegrees(Vec2D eye, int i);
