/*
 * Builds test worlds as text, so that they pass through the same reader as a world from disk. The
 * generators collect vertices and triangles in lists and hand them to worldText; the functions
 * that alter a world work on its finished text, cutting it into lines or sections and putting it
 * together again. latticeEyes and eyesAlongWalls read the global tables instead, so a world must
 * be loaded before they are called, and linked too for walls that only linking adds. hostileWorlds
 * uses all three kinds.
 */
#include "meshes/stress_worlds.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "meshes/maze.h"
#include "meshes/numbers.h"
#include "world/text/reader.h"
#include "world/topology.h"

namespace {

// Three vertex indices, then a wall flag for each edge in the same order: a to b, b to c, c to a.
struct Triangle {
  int a, b, c;
  int wab, wbc, wca;
};

// A world file from vertices and triangles.
std::string worldText(const std::vector<Vec2D>& vertices, const std::vector<Triangle>& triangles) {
  // shortestText keeps each coordinate exact: what the reader gets back is the same float that was
  // computed here.
  std::string out;
  for (const Vec2D& p : vertices) out += shortestText(p.x) + "," + shortestText(p.y) + "\n";
  out += "-1,-1\n";
  for (const Triangle& t : triangles)
    out += std::to_string(t.a) + "," + std::to_string(t.b) + "," + std::to_string(t.c) + "," + std::to_string(t.wab) +
           "," + std::to_string(t.wbc) + "," + std::to_string(t.wca) + "\n";
  return out + "-1,-1,-1,-1,-1,-1\n";
}

// Two triangles of the quad tl, tr, br, bl (screen order), cut along one
// diagonal; every edge open (the boundary becomes walls when linked).
void addCell(std::vector<Triangle>& out, int tl, int tr, int br, int bl, bool fallingDiagonal) {
  // Both cuts keep the winding counter-clockwise on the screen. With tl (0, 0), tr (1, 0), br (1,
  // 1) and bl (0, 1), y down, the triangle tl, br, tr goes down to the right, up, then back left.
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
    // Vertex 0 is the centre, so rim vertices start at 1, and the remainder closes the circle:
    // with 8 spokes, k = 7 joins vertex 8 to vertex 1.
    const int here = 1 + k, next = 1 + (k + 1) % spokes;
    // The flag goes on the edge from here back to the centre. With 99 spokes and wallEvery 3, k =
    // 0, 3, ..., 96 are walls, 33 in all.
    const int spokeWall = wallEvery > 0 && k % wallEvery == 0 ? 1 : 0;
    // Angles grow clockwise on the screen (y down), so centre, next, here
    // is counter-clockwise there.
    triangles.push_back({0, next, here, 0, 1, spokeWall});
  }
  return worldText(vertices, triangles);
}

std::string hallWorld(int cols, int rows, Vec2D origin, float cell, float jitter, std::uint32_t seed) {
  // One generator, seeded by the caller, supplies both the jitter and the diagonals, so changing
  // how many numbers the corners draw also changes every cut after them.
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> shake(-jitter * cell, jitter * cell);
  std::vector<Vec2D> vertices;
  for (int r = 0; r <= rows; r++)
    for (int c = 0; c <= cols; c++) {
      // Corners on the border stay put, so the hall's outline remains an exact rectangle whatever
      // the jitter.
      const bool inner = r > 0 && r < rows && c > 0 && c < cols;
      vertices.emplace_back(origin.x + static_cast<float>(c) * cell + (inner ? shake(random) : 0),
                            origin.y + static_cast<float>(r) * cell + (inner ? shake(random) : 0));
    }
  std::vector<Triangle> triangles;
  const int stride = cols + 1;
  for (int r = 0; r < rows; r++)
    for (int c = 0; c < cols; c++) {
      // Vertices lie row by row, stride to a row. With 4 columns the stride is 5, and the cell at
      // row 1, column 2 has corners 7, 8, 13 and 12.
      const int tl = r * stride + c;
      addCell(triangles, tl, tl + 1, tl + stride + 1, tl + stride, random() % 2 == 0);
    }
  return worldText(vertices, triangles);
}

std::string corridorWorld(int cells, Vec2D origin, float cell) {
  std::vector<Vec2D> vertices;
  // Vertices come in pairs, 2k on the upper side and 2k + 1 below it, so neighbouring cells share
  // a pair and the passage between them stays open. The table must hold 2 (cells + 1) vertices.
  for (int k = 0; k <= cells; k++) {
    vertices.emplace_back(origin.x + static_cast<float>(k) * cell, origin.y);
    vertices.emplace_back(origin.x + static_cast<float>(k) * cell, origin.y + cell);
  }
  std::vector<Triangle> triangles;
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
  // The tips follow all the spine's vertices, two to a tooth: with 3 teeth the spine takes 0 to 7,
  // and tooth 1 has tips 10 and 11. In all there are 4 teeth + 2 vertices and 4 teeth triangles.
  const int bottoms = static_cast<int>(vertices.size());
  for (int k = 0; k < teeth; k++) {
    const float x = origin.x + static_cast<float>(k) * width;
    // The tips span only the middle half of the cell's width, so neighbouring teeth taper apart
    // and meet only at the spine vertex they share.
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
  const size_t trianglesStart = vertexEnd + 6;
  // The search starts at the newline that ends the "-1,-1" line, so an empty triangle list is
  // found as well. Adding 1 keeps the newline of the last triangle in the section.
  const size_t triangleEnd = world.find("\n-1", trianglesStart - 1) + 1;
  const std::string vertices = world.substr(0, vertexEnd),
                    triangles = world.substr(trianglesStart, triangleEnd - trianglesStart);
  int vertexCount = 0, triangleCount = 0;
  for (const char c : vertices) vertexCount += c == '\n';
  for (const char c : triangles) triangleCount += c == '\n';
  std::string text = vertices;
  // Consecutive padding vertices step 3 to the right and alternate between y 300 and 301: k = 10
  // lies at (330, 300), k = 11 at (333, 301).
  for (int k = vertexCount; k < vertexNo; k++)
    text += std::to_string(300 + 3 * k) + "," + std::to_string(300 + k % 2) + "\n";
  text += "-1,-1\n" + triangles;
  // Slivers along a zigzag of the padding vertices.
  for (int k = triangleCount; k < triangleNo; k++) {
    // The remainder keeps a + 2 at most vertexNo - 1, reusing the same slivers once the zigzag
    // runs out. Padding triangles therefore needs at least three padding vertices.
    const int a = vertexCount + k % (vertexNo - vertexCount - 2);
    text += std::to_string(a) + "," + std::to_string(a + 2) + "," + std::to_string(a + 1) + ",0,0,0\n";
  }
  return text + "-1\n";
}

std::vector<Vec2D> latticeEyes(int perSide) {
  // Reads v[0] before the loop, so the tables must hold a vertex.
  Vec2D low = v[0], high = v[0];
  for (int k = 1; k < vCount; k++) {
    low = Vec2D(std::min(low.x, v[k].x), std::min(low.y, v[k].y));
    high = Vec2D(std::max(high.x, v[k].x), std::max(high.y, v[k].y));
  }
  std::vector<Vec2D> eyes;
  // The fractions keep every eye strictly inside a box that has width and height: with perSide 4,
  // x runs from 0.0925 to 0.8425 of the width.
  const auto side = static_cast<float>(perSide);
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
      // Edge j runs from corner j to the next one round, the same order as the flags in w.
      const Vec2D a = v[t[i][j]], b = v[t[i][(j + 1) % 3]];
      if (w[i][j]) eyes.emplace_back(a.x + (b.x - a.x) * 0.75f, a.y + (b.y - a.y) * 0.75f);
    }
  return eyes;
}

namespace {

// The world's lines, and where its vertex list ends (the "-1,-1" line).
std::vector<std::string> worldLines(const std::string& world, size_t& vertexEnd) {
  std::vector<std::string> lines;
  size_t from = 0;
  while (from < world.size()) {
    const size_t to = world.find('\n', from);
    // A last line without a newline still counts, and a final newline adds no empty line.
    lines.push_back(world.substr(from, to == std::string::npos ? std::string::npos : to - from));
    from = to == std::string::npos ? world.size() : to + 1;
  }
  // Without an end line, vertexEnd comes out as lines.size().
  vertexEnd = 0;
  while (vertexEnd < lines.size() && lines[vertexEnd].rfind("-1", 0) != 0) vertexEnd++;
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

std::string pointLine(Vec2D p) { return shortestText(p.x) + "," + shortestText(p.y); }

} // namespace

std::string scaledWorld(const std::string& world, float factor) {
  size_t vertexEnd = 0;
  std::vector<std::string> lines = worldLines(world, vertexEnd);
  // Only the vertex lines are rewritten; triangles hold indices, which scaling leaves valid.
  // std::stof throws on text that is no number.
  for (size_t k = 0; k < vertexEnd; k++) {
    const size_t comma = lines[k].find(',');
    const float x = std::stof(lines[k].substr(0, comma)), y = std::stof(lines[k].substr(comma + 1));
    lines[k] = pointLine(Vec2D(x * factor, y * factor));
  }
  return joined(lines);
}

std::string withVertexAt(const std::string& world, int k, Vec2D at) {
  size_t vertexEnd = 0;
  std::vector<std::string> lines = worldLines(world, vertexEnd);
  // k is not checked here: it must be below the number of vertices, or another line is
  // overwritten.
  lines[static_cast<size_t>(k)] = pointLine(at);
  return joined(lines);
}

std::string withFlatTriangleAt(const std::string& world, Vec2D at) {
  size_t vertexEnd = 0;
  std::vector<std::string> lines = worldLines(world, vertexEnd);
  // With one vertex to a line, the end line's index is the number the first new vertex will get:
  // after 20 vertices the triangle is 20, 22, 21.
  const int first = static_cast<int>(vertexEnd);
  size_t triangleEnd = vertexEnd + 1;
  while (triangleEnd < lines.size() && lines[triangleEnd].rfind("-1", 0) != 0) triangleEnd++;
  // The triangle goes in before the vertices because it lies further down; inserting the vertices
  // first would shift triangleEnd by three.
  lines.insert(lines.begin() + static_cast<long>(triangleEnd),
               std::to_string(first) + "," + std::to_string(first + 2) + "," + std::to_string(first + 1) + ",0,0,0");
  // Each insertion lands in front of the one before, so counting down leaves the points in the
  // order at.x, at.x + 10, at.x + 20.
  for (int k = 2; k >= 0; k--)
    lines.insert(lines.begin() + static_cast<long>(vertexEnd), pointLine(Vec2D(at.x + 10.0f * k, at.y)));
  return joined(lines);
}

std::vector<HostileWorld> hostileWorlds(const std::string& brokenTangle, const std::string& demo) {
  const std::string fan = fanWorld(99, Vec2D(64.3f, 48.1f), 100, 3);
  readWorldText(fan); // its walls, where the eye sees them end-on
  computeNeighbors();
  correctWalls();
  // The rim alone gives 99 walls, so element 5 exists.
  const Vec2D alongAWall = eyesAlongWalls()[5];
  // A scaled demo has its eye scaled by the same factor, which keeps it at the same place on the
  // map: (15, 55) becomes (15e17, 55e17) at 1e17.
  return {
      {"a broken tangle padded to capacity", paddedToCapacity(brokenTangle), Vec2D(15, 55)},
      {"the demo with a flat triangle far off", withFlatTriangleAt(demo, Vec2D(5000, 5000)), Vec2D(15, 55)},
      {"a flat triangle at 5.6e20", "5.5555556e20,12\n5.5555556e20,40\n5.5555556e20,30\n20,10\n-1\n0,1,2,0,0,0\n-1\n",
       Vec2D(15, 55)},
      {"the demo scaled up to 1e17", scaledWorld(demo, 1e17f), Vec2D(15e17f, 55e17f)},
      {"the demo scaled up to 1e30, past float products", scaledWorld(demo, 1e30f), Vec2D(15e30f, 55e30f)},
      {"the demo scaled down to 1e-30", scaledWorld(demo, 1e-30f), Vec2D(15e-30f, 55e-30f)},
      {"the demo with a vertex dragged across it", withVertexAt(demo, 20, Vec2D(110, 70)), Vec2D(15, 55)},
      {"a fan of 99 spokes seen along a wall", fan, alongAWall},
  };
}
