#include "visibility/region.h"

#include <algorithm>
#include <cmath>

#include "visibility/exact.h"
#include "world/soundness.h"
#include "world/topology.h"

namespace {

// Enough for any sound world: a sweep from one edge splits at most once per
// vertex direction, and at most six triangles (those around a vertex) start.
// Where the eye's part of the mesh is not sound nothing bounds the
// expansion but this, and a wide budget lets one frame's truth cost tens of
// thousands of pieces, so there it is tight: a few pieces a triangle.
long pieceBudget(const std::vector<int>& starts) {
  for (const int i : starts)
    if (!soundAround[i]) return 16L * (tCount + 1);
  return 8L * (vCount + 1) * tCount;
}

struct Expansion {
  Visibility& truth;
  long piecesLeft;
};

bool ccw(int i) { return side(v[t[i][2]], v[t[i][0]], v[t[i][1]]) > 0; }

// The part of outline on or left of the line from a to b (by left()), or on
// or right of it when keepRight.
std::vector<OutlinePoint> clipped(const std::vector<OutlinePoint>& outline, Vec2D a, Vec2D b, bool keepRight) {
  const auto leftness = [&](OutlinePoint p) {
    const double s = (p.x - a.x) * (double(b.y) - a.y) - (p.y - a.y) * (double(b.x) - a.x);
    return keepRight ? -s : s;
  };
  std::vector<OutlinePoint> kept;
  for (size_t i = 0; i < outline.size(); i++) {
    const OutlinePoint p = outline[i];
    const OutlinePoint q = outline[(i + 1) % outline.size()];
    const double sp = leftness(p);
    const double sq = leftness(q);
    if (sp >= 0) kept.push_back(p);
    // Where the boundary crosses the line: a construction, rounded.
    if ((sp >= 0) != (sq >= 0)) {
      const double along = sp / (sp - sq);
      kept.push_back({p.x + along * (q.x - p.x), p.y + along * (q.y - p.y)});
    }
  }
  return kept;
}

std::vector<OutlinePoint> triangleOutline(int i) {
  const auto corner = [i](int k) { return OutlinePoint{v[t[i][k]].x, v[t[i][k]].y}; };
  return {corner(0), corner(1), corner(2)};
}

// The wedge narrowed to the directions through the edge from right to left
// (as the eye sees it); empty when they share no angle.
bool narrowed(Vec2D eye, const Wedge& wedge, Vec2D right, Vec2D left, Wedge& out) {
  out.right = side(right, eye, wedge.right) > 0 ? right : wedge.right;
  out.left = side(left, eye, wedge.left) < 0 ? left : wedge.left;
  return side(out.left, eye, out.right) > 0;
}

void lookThrough(Expansion& x, Edge front, const Wedge& wedge, int depth);

// The eye meets edge e (of the triangle it is in) through wedge.
void meet(Expansion& x, Edge e, const Wedge& wedge, int depth) {
  if (isWall(e)) {
    x.truth.walls.push_back({e, wedge});
    return;
  }
  lookThrough(x, e, wedge, depth);
}

// Crosses the open edge front into its neighbour, seen through wedge.
void lookThrough(Expansion& x, Edge front, const Wedge& wedge, int depth) {
  const int next = n[front.tIdx][front.eIdx];
  if (next < 0) return; // linking makes every edge without a neighbour a wall
  if (depth >= tCount || x.piecesLeft <= 0) {
    x.truth.complete = false;
    return;
  }
  x.piecesLeft--;
  const Vec2D eye = x.truth.eye;
  x.truth.pieces.push_back({next, false, wedge, depth + 1});
  x.truth.visible[next] = 1;
  // The neighbour's other two edges, each as the eye sees it: right end
  // first (getNewRightEdge and getNewLeftEdge, the shared edge found once).
  const int shared = edgeInNeighbor(front);
  const Edge rightEdge(next, (shared + 1) % 3);
  const Edge leftEdge(next, (shared + 2) % 3);
  Wedge part;
  if (narrowed(eye, wedge, edgeStart(rightEdge), edgeEnd(rightEdge), part)) meet(x, rightEdge, part, depth + 1);
  if (narrowed(eye, wedge, edgeStart(leftEdge), edgeEnd(leftEdge), part)) meet(x, leftEdge, part, depth + 1);
}

} // namespace

std::vector<OutlinePoint> wedgeOutline(int triangle, Vec2D eye, const Wedge& wedge) {
  // The triangle cut down to the wedge seen from the eye.
  return clipped(clipped(triangleOutline(triangle), eye, wedge.right, false), eye, wedge.left, true);
}

std::vector<OutlinePoint> pieceOutline(const Visibility& truth, const VisiblePiece& piece) {
  if (piece.whole) return triangleOutline(piece.triangle);
  return wedgeOutline(piece.triangle, truth.eye, piece.wedge);
}

bool triangleHolds(int i, Vec2D p) {
  // Beyond all three corners on one axis is outside, whatever the
  // orientation: four comparisons spare the exact tests most triangles.
  const Vec2D a = v[t[i][0]], b = v[t[i][1]], c = v[t[i][2]];
  if ((p.x < a.x && p.x < b.x && p.x < c.x) || (p.x > a.x && p.x > b.x && p.x > c.x) ||
      (p.y < a.y && p.y < b.y && p.y < c.y) || (p.y > a.y && p.y > b.y && p.y > c.y))
    return false;
  if (!ccw(i)) return false;
  for (int k = 0; k < 3; k++)
    if (side(p, v[t[i][k]], v[t[i][(k + 1) % 3]]) < 0) return false;
  return true;
}

bool inWedge(Vec2D eye, const Wedge& wedge, Vec2D p) {
  return side(p, eye, wedge.right) >= 0 && side(p, eye, wedge.left) <= 0;
}

Visibility computeVisibility(Vec2D eye) {
  Visibility truth;
  computeVisibility(eye, truth);
  return truth;
}

void computeVisibility(Vec2D eye, Visibility& truth) {
  // Room for as many pieces and walls as the last eye had, which the next
  // one, a step away, mostly has too: one allocation rather than a
  // doubling after another. Never more than a typical frame's few hundred,
  // so that one eye in a tangle does not make every later truth large.
  static size_t lastPieces = 0, lastWalls = 0;
  truth.eye = eye;
  truth.startTriangles.clear();
  truth.pieces.clear();
  truth.walls.clear();
  truth.pieces.reserve(lastPieces);
  truth.walls.reserve(lastWalls);
  truth.visible.assign(tCount, 0);
  truth.complete = true;
  for (int i = 0; i < tCount; i++) {
    if (!triangleHolds(i, eye)) continue;
    truth.startTriangles.push_back(i);
    truth.pieces.push_back({i, true, Wedge{}, 0});
    truth.visible[i] = 1;
  }
  Expansion x{truth, pieceBudget(truth.startTriangles)};
  for (const int i : truth.startTriangles) {
    for (int k = 0; k < 3; k++) {
      const Edge e(i, k);
      const Wedge cone{edgeStart(e), edgeEnd(e)};
      if (side(cone.left, eye, cone.right) > 0) meet(x, e, cone, 0); // an edge through the eye subtends nothing
    }
  }
  constexpr size_t mostRoom = 1024;
  lastPieces = std::min(truth.pieces.size(), mostRoom), lastWalls = std::min(truth.walls.size(), mostRoom);
}

double wedgeDegrees(Vec2D eye, const Wedge& wedge) {
  const double rx = double(wedge.right.x) - eye.x, ry = double(wedge.right.y) - eye.y;
  const double lx = double(wedge.left.x) - eye.x, ly = double(wedge.left.y) - eye.y;
  return std::fabs(std::atan2(rx * ly - ry * lx, rx * lx + ry * ly)) * 180.0 / M_PI;
}

double wholeDegrees(Vec2D eye, int i) {
  // Seen whole from inside: every direction enters it, or half of them
  // from an edge, or the corner's angle from a vertex.
  int onLines = 0;
  int corner = -1;
  for (int k = 0; k < 3; k++) {
    if (side(eye, v[t[i][k]], v[t[i][(k + 1) % 3]]) == 0) onLines++;
    if (v[t[i][k]].x == eye.x && v[t[i][k]].y == eye.y) corner = k;
  }
  if (onLines == 0) return 360;
  if (corner < 0) return 180;
  return wedgeDegrees(eye, Wedge{v[t[i][(corner + 1) % 3]], v[t[i][(corner + 2) % 3]]});
}
