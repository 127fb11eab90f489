#include "visibility/visible_path.h"

#include <cmath>

#include "visibility/exact.h"
#include "world/topology.h"

namespace {

// Whether the eye sees all of wedge through edge e, seen from the side the
// eye is on: right end first when the eye is inside its triangle.
bool holdsWedge(Vec2D eye, Edge e, const Wedge& wedge) {
  const Wedge through{edgeStart(e), edgeEnd(e)};
  return side(through.left, eye, through.right) > 0 && inWedge(eye, through, wedge.right) &&
         inWedge(eye, through, wedge.left);
}

// The walk from start through `crossings` edges, each the one that holds
// the wedge; false when it meets a wall or no edge holds it.
bool walk(const Visibility& truth, int start, int crossings, VisiblePath& path) {
  path.triangles = {start};
  path.exits.clear();
  Edge exit(start, 0);
  while (exit.eIdx < 3 && !holdsWedge(truth.eye, exit, path.wedge)) exit.eIdx++;
  for (int k = 0; k < crossings; k++) {
    if (exit.eIdx > 2 || isWall(exit) || n[exit.tIdx][exit.eIdx] < 0) return false;
    path.exits.push_back(exit);
    path.triangles.push_back(n[exit.tIdx][exit.eIdx]);
    if (k + 1 == crossings) break;
    const Edge right = getNewRightEdge(exit), left = getNewLeftEdge(exit);
    exit = holdsWedge(truth.eye, right, path.wedge)  ? right
           : holdsWedge(truth.eye, left, path.wedge) ? left
                                                     : Edge(exit.tIdx, 3);
  }
  return true;
}

// How far along the ray from eye through p it meets the line of wall, in
// units of the distance to p; a construction, rounded.
double alongRay(Vec2D eye, Vec2D p, Edge wall) {
  const Vec2D a = edgeStart(wall), b = edgeEnd(wall);
  const double dx = double(p.x) - eye.x, dy = double(p.y) - eye.y;
  const double ex = double(b.x) - a.x, ey = double(b.y) - a.y;
  const double cross = dx * ey - dy * ex;
  if (cross == 0) return HUGE_VAL;
  return ((double(a.x) - eye.x) * ey - (double(a.y) - eye.y) * ex) / cross;
}

} // namespace

VisiblePath pathOfPiece(const Visibility& truth, const VisiblePiece& piece) {
  VisiblePath path;
  path.wedge = piece.wedge;
  for (const int start : truth.startTriangles)
    if (walk(truth, start, piece.depth, path) && path.triangles.back() == piece.triangle) return path;
  path.triangles.clear(), path.exits.clear();
  return path;
}

const VisiblePiece* widestPiece(const Visibility& truth, int i) {
  const VisiblePiece* widest = nullptr;
  double degrees = -1;
  for (const VisiblePiece& piece : truth.pieces) {
    if (piece.triangle != i) continue;
    if (piece.whole) return &piece;
    if (const double d = wedgeDegrees(truth.eye, piece.wedge); d > degrees) degrees = d, widest = &piece;
  }
  return widest;
}

bool wallBefore(const Visibility& truth, Vec2D p, Edge& wall) {
  double nearest = 1;
  bool found = false;
  for (const SeenWall& seen : truth.walls) {
    if (!inWedge(truth.eye, seen.wedge, p)) continue;
    if (const double along = alongRay(truth.eye, p, seen.wall); along > 0 && along < nearest)
      nearest = along, wall = seen.wall, found = true;
  }
  return found;
}
