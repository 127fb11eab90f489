#include "world/soundness.h"

#include <algorithm>
#include <cmath>

#include "world/topology.h"

int linkedMeshSound;
Unsoundness linkedUnsoundness;
char soundAround[triangleNo];
float cornerReach = INFINITY;

namespace {

// Twice the signed area of a, b, c in double: every float difference and
// product of two of them is exact there for the coordinates of any sane
// world, and a wrong answer only ever costs a sound mesh its wide budget.
double orientation(Vec2D a, Vec2D b, Vec2D c) {
  return (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
         (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - a.x);
}

Vec2D corner(int i, int k) { return v[t[i][k]]; }

int strictlyCounterClockwise(int i) {
  if (t[i][0] == t[i][1] || t[i][1] == t[i][2] || t[i][2] == t[i][0]) return FALSE;
  // Screen y grows downward, so counter-clockwise on the screen is a
  // negative orientation; left() sees each corner left of the opposite edge.
  for (int k = 0; k < 3; k++)
    if (!left(corner(i, (k + 2) % 3), corner(i, k), corner(i, (k + 1) % 3))) return FALSE;
  return TRUE;
}

// Two convex shapes whose insides are apart have a separating line through
// an edge of one of them.
int separatedByAnEdgeOf(int a, int b) {
  for (int k = 0; k < 3; k++) {
    const Vec2D p = corner(a, k), q = corner(a, (k + 1) % 3);
    bool allOutside = true; // on the line or on the side away from a's inside
    for (int m = 0; m < 3 && allOutside; m++) allOutside = orientation(p, q, corner(b, m)) >= 0;
    if (allOutside) return TRUE;
  }
  return FALSE;
}

struct Box {
  float x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
  void add(Vec2D c) { x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y); }
};

// TRUE when orientation(p, q, c) >= 0 for every c in the box, as it is
// computed there. It is (q.x - p.x) (c.y - p.y), which moves one way only
// as c.y grows, less (q.y - p.y) (c.x - p.x), which moves one way only as
// c.x grows (rounding never reverses an order), so the least of the one
// and the most of the other are at the box's sides. Any value that is not a
// number leaves it FALSE.
int boxOutsideEdge(int a, int k, const Box& box) {
  const Vec2D p = corner(a, k), q = corner(a, (k + 1) % 3);
  const double dx = static_cast<double>(q.x) - p.x, dy = static_cast<double>(q.y) - p.y;
  const double across[2] = {dx * (static_cast<double>(box.y0) - p.y), dx * (static_cast<double>(box.y1) - p.y)};
  const double down[2] = {dy * (static_cast<double>(box.x0) - p.x), dy * (static_cast<double>(box.x1) - p.x)};
  for (double g : across)
    for (double h : down)
      if (!(g >= h)) return FALSE;
  return TRUE;
}

// The triangles in groups of neighbours, each with the box round its
// corners; only how many pairs are skipped depends on how they are chosen.
struct Group {
  Box box;
  std::vector<int> members;
};

std::vector<Group> groupsOfNeighbours() {
  Box all;
  for (int i = 0; i < tCount; i++)
    for (int k = 0; k < 3; k++) all.add(corner(i, k));
  const int side = std::max(1, static_cast<int>(std::sqrt(tCount / 8.0)));
  std::vector<Group> groups(static_cast<size_t>(side * side));
  const auto cellOf = [side](float at, float low, float high) {
    const double share = high > low ? (static_cast<double>(at) - low) / (static_cast<double>(high) - low) : 0;
    return std::clamp(static_cast<int>(share * side), 0, side - 1);
  };
  for (int i = 0; i < tCount; i++) {
    const Vec2D c = corner(i, 0);
    const int cell = cellOf(c.y, all.y0, all.y1) * side + cellOf(c.x, all.x0, all.x1);
    Group& g = groups[static_cast<size_t>(cell)];
    g.members.push_back(i);
    for (int k = 0; k < 3; k++) g.box.add(corner(i, k));
  }
  return groups;
}

bool everyCornerFinite() {
  for (int i = 0; i < tCount; i++)
    for (int k = 0; k < 3; k++)
      if (!std::isfinite(corner(i, k).x) || !std::isfinite(corner(i, k).y)) return false;
  return true;
}

// The pieces of the mesh joined through open, linked edges: a label per
// triangle, the lowest triangle of its piece.
void labelPieces(int (&piece)[triangleNo]) {
  for (int i = 0; i < tCount; i++) piece[i] = i;
  // Labels only ever fall, so this settles within tCount passes.
  for (bool changed = true; changed;) {
    changed = false;
    for (int i = 0; i < tCount; i++)
      for (int j = 0; j < 3; j++) {
        const int k = n[i][j];
        if (k < 0 || w[i][j] || piece[k] == piece[i]) continue;
        piece[k] = piece[i] = std::min(piece[k], piece[i]);
        changed = true;
      }
  }
}

} // namespace

int trianglesOverlap(int a, int b) { return !separatedByAnEdgeOf(a, b) && !separatedByAnEdgeOf(b, a); }

std::vector<std::pair<int, int>> overlappingPairs() {
  std::vector<std::pair<int, int>> pairs;
  const auto tryPair = [&](int a, int b) {
    if (trianglesOverlap(a, b)) pairs.emplace_back(a, b);
  };
  // A box cannot hold what is not a number, and a few triangles are tried
  // pair by pair faster than grouped.
  if (tCount < 32 || !everyCornerFinite()) {
    for (int a = 0; a < tCount; a++)
      for (int b = a + 1; b < tCount; b++) tryPair(a, b);
    return pairs;
  }
  for (const Group& g : groupsOfNeighbours())
    for (int a = 0; a < tCount; a++) {
      if (boxOutsideEdge(a, 0, g.box) || boxOutsideEdge(a, 1, g.box) || boxOutsideEdge(a, 2, g.box)) continue;
      for (int b : g.members)
        if (b > a) tryPair(a, b);
    }
  return pairs;
}

int edgesPairUp(int i, const EdgeTriangles& edges) {
  for (int j = 0; j < 3; j++) {
    const int a = t[i][j], b = t[i][(j + 1) % 3];
    int others = 0;
    bool sameWay = false;
    edges.forEachOther(i, a, b, [&](int k) {
      const int e = commonEdge(k, i);
      if (!sameEdge(t[k][e], t[k][(e + 1) % 3], a, b)) return true;
      sameWay = t[k][e] == a; // one of the two is clockwise
      others++;
      return !sameWay && others < 2;
    });
    if (sameWay || others > 1) return FALSE;
  }
  return TRUE;
}

Unsoundness findUnsoundness() {
  Unsoundness found;
  int piece[triangleNo];
  labelPieces(piece);
  bool broken[triangleNo] = {};
  const EdgeTriangles edges;
  for (int i = 0; i < tCount; i++) broken[i] = !strictlyCounterClockwise(i) || !edgesPairUp(i, edges);
  for (const auto& [a, b] : overlappingPairs()) {
    if (piece[a] == piece[b])
      broken[a] = broken[b] = true;
    else
      found.overlapAcrossPieces = true; // harmless to the sweep, but the mesh as a whole is not sound
  }
  bool pieceBroken[triangleNo] = {};
  for (int i = 0; i < tCount; i++)
    if (broken[i]) {
      pieceBroken[piece[i]] = true;
      found.broken[found.brokenCount++] = i;
    }
  cornerReach = 0;
  for (int i = 0; i < tCount; i++) {
    for (const int k : t[i]) cornerReach = std::max({cornerReach, std::fabs(v[k].x), std::fabs(v[k].y)});
    soundAround[i] = !pieceBroken[piece[i]];
    found.reached += !soundAround[i] && strictlyCounterClockwise(i);
  }
  return found;
}

int isSound(const Unsoundness& found) { return found.brokenCount == 0 && !found.overlapAcrossPieces; }

int meshIsSound() { return isSound(findUnsoundness()); }
