/*
 * Makes world files as text in shapes that strain the program, and picks eye positions to try in
 * them. Most builders lay out vertices, join them into triangles by index and leave the writing to
 * worldText; the maze comes from generateMaze, and the padding works on a finished text. The two
 * functions that return eyes read the shared tables instead, so a world must be loaded before they
 * are called. The builders here do not compare their counts with the table sizes: the caller picks
 * numbers that fit.
 */
#include "tools/stress_worlds.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "tools/maze.h"
#include "tools/numbers.h"

namespace {

// Corners are indices into the vertex list, counter-clockwise on the screen. Each flag belongs to
// the edge between the two corners it names, 1 for a wall and 0 for open.
struct Triangle {
  int a, b, c;
  int wab, wbc, wca;
};

// A world file from vertices and triangles.
std::string worldText(const std::vector<Vec2D>& vertices, const std::vector<Triangle>& triangles) {
  std::string out;
  for (const Vec2D& p : vertices) out += shortestText(p.x) + "," + shortestText(p.y) + "\n";
  // This line ends the vertex list, so no vertex may lie at exactly -1,-1: it would be written the
  // same way.
  out += "-1,-1\n";
  for (const Triangle& t : triangles)
    out += std::to_string(t.a) + "," + std::to_string(t.b) + "," + std::to_string(t.c) + "," + std::to_string(t.wab) +
           "," + std::to_string(t.wbc) + "," + std::to_string(t.wca) + "\n";
  return out + "-1,-1,-1,-1,-1,-1\n";
}

// Two triangles of the quad tl, tr, br, bl (screen order), cut along one
// diagonal; every edge open (the boundary becomes walls when linked).
void addCell(std::vector<Triangle>& out, int tl, int tr, int br, int bl, bool fallingDiagonal) {
  // Both cuts list the corners counter-clockwise on the screen, given that the four arrive in the
  // order top left, top right, bottom right, bottom left.
  if (fallingDiagonal) {
    out.push_back({tl, br, tr, 0, 0, 0});
    out.push_back({tl, bl, br, 0, 0, 0});
  } else {
    out.push_back({tl, bl, tr, 0, 0, 0});
    out.push_back({tr, bl, br, 0, 0, 0});
  }
}

} // namespace

std::string capacityMaze() {
  MazePlan plan;
  // 9 x 9 cells need 10 x 10 = 100 vertices and 162 triangles, so it is the vertices that reach
  // their limit.
  plan.cols = 9;
  plan.rows = 9;
  plan.cell = 10;
  plan.seed = 11;
  plan.loops = 30;
  return generateMaze(plan);
}

std::string fanWorld(int spokes, Vec2D centre, float radius, int wallEvery) {
  std::vector<Vec2D> vertices{centre};
  const double pi = std::acos(-1.0);
  for (int k = 0; k < spokes; k++) {
    const double angle = 2 * pi * k / spokes;
    vertices.emplace_back(static_cast<float>(centre.x + radius * std::cos(angle)),
                          static_cast<float>(centre.y + radius * std::sin(angle)));
  }
  std::vector<Triangle> triangles;
  for (int k = 0; k < spokes; k++) {
    // Vertex 0 is the centre and the rim starts at 1. The remainder closes the ring: with 8
    // spokes, k = 7 joins vertex 8 to vertex 1.
    const int here = 1 + k, next = 1 + (k + 1) % spokes;
    // Testing wallEvery first keeps a 0 out of the remainder and means no spoke walls. With 8
    // spokes and wallEvery 3, spokes 0, 3 and 6 are walls.
    const int spokeWall = wallEvery > 0 && k % wallEvery == 0 ? 1 : 0;
    // Angles grow clockwise on the screen (y down), so centre, next, here
    // is counter-clockwise there.
    triangles.push_back({0, next, here, 0, 1, spokeWall});
  }
  return worldText(vertices, triangles);
}

std::string hallWorld(int cols, int rows, Vec2D origin, float cell, float jitter, std::uint32_t seed) {
  std::mt19937 random(seed);
  // jitter is a share of the cell: 0.2 with a cell of 10 moves a corner up to 2 units each way. It
  // must not be negative, and must stay small enough that no triangle turns over.
  std::uniform_real_distribution<float> shake(-jitter * cell, jitter * cell);
  std::vector<Vec2D> vertices;
  for (int r = 0; r <= rows; r++)
    for (int c = 0; c <= cols; c++) {
      // Corners on the border are not shaken, so the outline stays a true rectangle.
      const bool inner = r > 0 && r < rows && c > 0 && c < cols;
      vertices.emplace_back(origin.x + static_cast<float>(c) * cell + (inner ? shake(random) : 0),
                            origin.y + static_cast<float>(r) * cell + (inner ? shake(random) : 0));
    }
  std::vector<Triangle> triangles;
  const int stride = cols + 1;
  for (int r = 0; r < rows; r++)
    for (int c = 0; c < cols; c++) {
      // Vertices lie row by row. With 4 columns the stride is 5, so the cell at row 1, column 2
      // has corners 7, 8, 13 and 12.
      const int tl = r * stride + c;
      addCell(triangles, tl, tl + 1, tl + stride + 1, tl + stride, random() % 2 == 0);
    }
  return worldText(vertices, triangles);
}

std::string corridorWorld(int cells, Vec2D origin, float cell) {
  std::vector<Vec2D> vertices;
  for (int k = 0; k <= cells; k++) {
    vertices.emplace_back(origin.x + static_cast<float>(k) * cell, origin.y);
    vertices.emplace_back(origin.x + static_cast<float>(k) * cell, origin.y + cell);
  }
  std::vector<Triangle> triangles;
  // Vertices come in pairs, top 2k and bottom 2k + 1, so cell 3 has corners 6, 8, 9 and 7. The
  // diagonal changes direction from cell to cell.
  for (int k = 0; k < cells; k++) addCell(triangles, 2 * k, 2 * k + 2, 2 * k + 3, 2 * k + 1, k % 2 == 0);
  return worldText(vertices, triangles);
}

std::string combWorld(int teeth, Vec2D origin, float width, float depth) {
  // The spine is a strip of cells along the top; under every cell hangs a
  // tooth, a thin cell open to the spine.
  std::vector<Vec2D> vertices;
  for (int k = 0; k <= teeth; k++) {
    const float x = origin.x + static_cast<float>(k) * width;
    vertices.emplace_back(x, origin.y);
    vertices.emplace_back(x, origin.y + width);
  }
  // The tips are numbered after the spine: 3 teeth give 8 spine vertices, so tooth 1 ends in
  // vertices 10 and 11.
  const int bottoms = static_cast<int>(vertices.size());
  for (int k = 0; k < teeth; k++) {
    const float x = origin.x + static_cast<float>(k) * width;
    // A tip is half as wide as its cell, which keeps neighbours apart: with a width of 8, the
    // first tooth ends between x 2 and 6 and the second between 10 and 14.
    vertices.emplace_back(x + 0.25f * width, origin.y + width + depth);
    vertices.emplace_back(x + 0.75f * width, origin.y + width + depth);
  }
  std::vector<Triangle> triangles;
  for (int k = 0; k < teeth; k++) {
    addCell(triangles, 2 * k, 2 * k + 2, 2 * k + 3, 2 * k + 1, k % 2 == 0);
    // The tooth: the spine's bottom edge from 2k+1 to 2k+3, down to the two
    // tips, as a quad of two triangles.
    addCell(triangles, 2 * k + 1, 2 * k + 3, bottoms + 2 * k + 1, bottoms + 2 * k, true);
  }
  return worldText(vertices, triangles);
}

std::string paddedToCapacity(const std::string& world) {
  const size_t vertexEnd = world.find("-1,-1\n");
  // 6 is the length of the end line just found. The world must contain that line exactly as
  // worldText writes it.
  const size_t trianglesStart = vertexEnd + 6;
  // The search starts one character early, on the line break before the triangles, so that an
  // empty list is found too. Adding 1 keeps the last triangle's line break in the copied part.
  const size_t triangleEnd = world.find("\n-1", trianglesStart - 1) + 1;
  const std::string vertices = world.substr(0, vertexEnd),
                    triangles = world.substr(trianglesStart, triangleEnd - trianglesStart);
  int vertexCount = 0, triangleCount = 0;
  for (const char c : vertices) vertexCount += c == '\n';
  for (const char c : triangles) triangleCount += c == '\n';
  std::string text = vertices;
  for (int k = vertexCount; k < vertexNo; k++)
    text += std::to_string(300 + 3 * k) + "," + std::to_string(300 + k % 2) + "\n";
  text += "-1,-1\n" + triangles;
  // Slivers along a zigzag of the padding vertices.
  for (int k = triangleCount; k < triangleNo; k++) {
    // Keeps a + 2 within the table: with 90 vertices of 100 used, a runs from 90 to 97. If
    // triangles are to be added, at least three padding vertices are needed, or the remainder has
    // no valid range.
    const int a = vertexCount + k % (vertexNo - vertexCount - 2);
    text += std::to_string(a) + "," + std::to_string(a + 2) + "," + std::to_string(a + 1) + ",0,0,0\n";
  }
  return text + "-1\n";
}

std::vector<Vec2D> latticeEyes(int perSide) {
  Vec2D low = v[0], high = v[0];
  for (int k = 1; k < vCount; k++) {
    low = Vec2D(std::min(low.x, v[k].x), std::min(low.y, v[k].y));
    high = Vec2D(std::max(high.x, v[k].x), std::max(high.y, v[k].y));
  }
  std::vector<Vec2D> eyes;
  const auto side = static_cast<float>(perSide);
  // The uneven offsets keep the eyes off the edges of the bounding box: with 4 a side, x runs from
  // 0.0925 to 0.8425 of the width. An eye may still lie in no triangle if the world does not fill
  // its box.
  for (int a = 0; a < perSide; a++)
    for (int b = 0; b < perSide; b++)
      eyes.emplace_back(low.x + (high.x - low.x) * (static_cast<float>(a) + 0.37f) / side,
                        low.y + (high.y - low.y) * (static_cast<float>(b) + 0.61f) / side);
  return eyes;
}

std::vector<Vec2D> eyesAlongWalls() {
  std::vector<Vec2D> eyes;
  for (int i = 0; i < tCount; i++)
    for (int j = 0; j < 3; j++) {
      // The remainder makes the third edge run from the last corner back to the first. A wall from
      // 0,0 to 8,4 gives the eye 6,3, which lies on the wall itself.
      const Vec2D a = v[t[i][j]], b = v[t[i][(j + 1) % 3]];
      if (w[i][j]) eyes.emplace_back(a.x + (b.x - a.x) * 0.75f, a.y + (b.y - a.y) * 0.75f);
    }
  return eyes;
}
