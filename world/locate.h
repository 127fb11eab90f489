// Which triangle holds a point.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "world/world.h"

// The lowest-numbered triangle that strictly contains p, or -1. A point on
// an edge or a vertex belongs to no triangle. Asked again about a mesh it
// has seen, it answers from a TriangleLocator it keeps; the first question
// after the tables change is answered by trying every triangle.
int currentTriangle(Vec2D eye);

// TRUE when p lies strictly left of each edge of triangle i by left(): the
// test currentTriangle puts to every triangle. Inline: the checks put it to
// every key position.
inline int holdsStrictly(int i, Vec2D p) {
  for (int j = 0; j < 3; j++)
    if (!left(p, v[t[i][j]], v[t[i][(j + 1) % 3]])) return FALSE;
  return TRUE;
}

// currentTriangle for many points of one mesh: indexes the triangles once,
// as the tables hold them when it is made, and then tries for each point
// only the triangles whose test could pass anywhere in the point's cell of
// a grid. Its answers are exactly currentTriangle's on any mesh, broken or
// not, as long as the tables stay as they were.
class TriangleLocator {
public:
  TriangleLocator();
  int at(Vec2D p) const;

private:
  static constexpr int mostCells = 16;    // per side
  static constexpr int fewTriangles = 16; // fewer are not indexed
  // Per row of cells, a bit for each column where triangle i's test may pass.
  using Rows = std::array<std::uint16_t, mostCells>;
  Rows cellsThatMayHold(int i) const;
  template <typename Visit> void forEachCell(const Rows& open, Visit visit) const;
  std::size_t cellAt(int row, int col) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(col);
  }

  int cols = 0, rows = 0; // 0: nothing indexed, every point is tried against every triangle
  float xs[mostCells + 1] = {}, ys[mostCells + 1] = {}; // the cells' bounds, ascending
  std::vector<int> firstMember;                         // per cell, row by row, and one past the last
  std::vector<short> members;                           // each cell's triangles, ascending
};
