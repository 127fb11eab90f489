#include "world/soundness.h"

#include <algorithm>

#include "world/topology.h"

int linkedMeshSound;
Unsoundness linkedUnsoundness;
char soundAround[triangleNo];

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

int overlap(int a, int b) { return !separatedByAnEdgeOf(a, b) && !separatedByAnEdgeOf(b, a); }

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
  for (int a = 0; a < tCount; a++)
    for (int b = a + 1; b < tCount; b++) {
      if (!overlap(a, b)) continue;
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
  for (int i = 0; i < tCount; i++) {
    soundAround[i] = !pieceBroken[piece[i]];
    found.reached += !soundAround[i] && strictlyCounterClockwise(i);
  }
  return found;
}

int isSound(const Unsoundness& found) { return found.brokenCount == 0 && !found.overlapAcrossPieces; }

int meshIsSound() { return isSound(findUnsoundness()); }
