// The truth's pieces gathered per triangle, for drawing: however many pieces
// a triangle has (a broken mesh can give one triangle tens of thousands),
// what the eye sees of it is the union of their wedges, and that union is
// a handful of wedges between the directions of the mesh's vertices.
//
// A construction, not a decision: directions are ordered by their rounded
// angles (atan2 in double), so two vertex directions within rounding of one
// another count as one. The truth itself (region.h) is unaffected.
#pragma once

#include <vector>

#include "visibility/region.h"

struct VisiblePart {
  int triangle;
  bool whole;  // a start triangle: seen whole, and wedge is unused
  Wedge wedge; // under 180 degrees, as every wedge
};

// Each seen triangle once if whole, else as disjoint wedges: no pixel lies
// in two parts of one triangle. Work: the pieces, plus the vertices for
// each triangle seen.
std::vector<VisiblePart> visibleParts(const Visibility& truth);

// A visible part as numbers: the triangle and the polygon the eye sees of
// it, convex and counter-clockwise by left() (on the screen, as the world's
// triangles are listed), no point listed twice running. Rounded to double,
// as pieceOutline is.
struct PartPolygon {
  int triangle;
  std::vector<OutlinePoint> polygon;
};

// visibleParts(truth) as polygons, in its order.
std::vector<PartPolygon> partPolygons(const Visibility& truth);

// The area of a polygon, positive when it runs counter-clockwise by left().
double polygonArea(const std::vector<OutlinePoint>& polygon);

// The angle through which each triangle is seen, in degrees (rounded): a
// start triangle the directions into it, any other the sum of its disjoint
// parts, so never more than a full turn.
std::vector<double> degreesSeen(const Visibility& truth);

// degreesSeen(truth)[i].
double visibleDegrees(const Visibility& truth, int i);
