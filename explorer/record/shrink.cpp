#include "explorer/record/shrink.h"

#include <array>
#include <cmath>
#include <vector>

#include "explorer/editing/editor.h"
#include "explorer/record/coverage.h"
#include "visibility/region.h"
#include "world/soundness.h"
#include "world/topology.h"

namespace {

// A world as lists, with the walls as linking left them.
struct Mesh {
  std::vector<Vec2D> vertices;
  std::vector<std::array<int, 6>> triangles; // three vertices, three wall flags
};

Mesh meshInTables() {
  Mesh m;
  for (int k = 0; k < vCount; k++) m.vertices.push_back(v[k]);
  for (int i = 0; i < tCount; i++)
    m.triangles.push_back({t[i][0], t[i][1], t[i][2], w[i][0] ? 1 : 0, w[i][1] ? 1 : 0, w[i][2] ? 1 : 0});
  return m;
}

// Puts m in the tables and links it, as start-up links a world it read;
// false for a mesh with no triangle left.
bool load(const Mesh& m) {
  if (m.triangles.empty()) return false;
  vCount = static_cast<int>(m.vertices.size());
  tCount = static_cast<int>(m.triangles.size());
  for (int k = 0; k < vCount; k++) v[k] = m.vertices[static_cast<size_t>(k)];
  for (int i = 0; i < tCount; i++)
    for (int k = 0; k < 3; k++)
      t[i][k] = m.triangles[static_cast<size_t>(i)][k], w[i][k] = m.triangles[static_cast<size_t>(i)][3 + k];
  computeNeighbors();
  correctWalls();
  return true;
}

// The triangle the sweep misses at eye in m, or -1.
int missIn(const Mesh& m, Vec2D eye) {
  if (!load(m)) return -1;
  const EyeOutcome outcome = judgeEye(eye);
  return outcome.triangle >= 0 && outcome.missed > 0 ? outcome.worstTriangle : -1;
}

Mesh withoutTriangles(const Mesh& m, const std::vector<char>& drop) {
  Mesh out{m.vertices, {}};
  for (size_t i = 0; i < m.triangles.size(); i++)
    if (!drop[i]) out.triangles.push_back(m.triangles[i]);
  return out;
}

Mesh withoutUnusedVertices(const Mesh& m) {
  std::vector<int> renumbered(m.vertices.size(), -1);
  Mesh out;
  for (const auto& tri : m.triangles)
    for (int k = 0; k < 3; k++)
      if (renumbered[static_cast<size_t>(tri[k])] < 0) {
        renumbered[static_cast<size_t>(tri[k])] = static_cast<int>(out.vertices.size());
        out.vertices.push_back(m.vertices[static_cast<size_t>(tri[k])]);
      }
  for (auto tri : m.triangles) {
    for (int k = 0; k < 3; k++) tri[k] = renumbered[static_cast<size_t>(tri[k])];
    out.triangles.push_back(tri);
  }
  return out;
}

// Drops every triangle the eye does not see, if the miss survives that.
Mesh dropUnseen(const Mesh& m, Vec2D eye) {
  load(m);
  const Visibility truth = computeVisibility(eye);
  std::vector<char> drop(m.triangles.size());
  for (size_t i = 0; i < drop.size(); i++) drop[i] = !truth.visible[i];
  const Mesh fewer = withoutTriangles(m, drop);
  return missIn(fewer, eye) >= 0 ? fewer : m;
}

// Drops triangles one at a time, round and round, while the miss survives.
Mesh dropOneByOne(Mesh m, Vec2D eye) {
  for (bool dropped = true; dropped;) {
    dropped = false;
    for (size_t i = 0; i < m.triangles.size();) {
      std::vector<char> drop(m.triangles.size(), 0);
      drop[i] = 1;
      const Mesh fewer = withoutTriangles(m, drop);
      if (missIn(fewer, eye) >= 0) {
        m = fewer, dropped = true;
        continue; // the next triangle has moved into place i
      }
      i++;
    }
  }
  return m;
}

// Each vertex moved to whole numbers, where the mesh stays sound and the
// miss survives.
Mesh roundVertices(Mesh m, Vec2D eye) {
  for (Vec2D& p : m.vertices) {
    const Vec2D was = p;
    p = Vec2D(std::round(was.x), std::round(was.y));
    if (p.x == was.x && p.y == was.y) continue;
    if (!(missIn(m, eye) >= 0 && linkedMeshSound)) p = was;
  }
  return m;
}

} // namespace

ShrinkResult shrinkToMiss(Vec2D eye) {
  ShrinkResult result;
  result.eye = eye;
  Mesh m = meshInTables();
  result.trianglesBefore = static_cast<int>(m.triangles.size());
  result.verticesBefore = static_cast<int>(m.vertices.size());
  if (missIn(m, eye) < 0) {
    load(m); // the tables as they came
    return result;
  }
  m = withoutUnusedVertices(roundVertices(withoutUnusedVertices(dropOneByOne(dropUnseen(m, eye), eye)), eye));
  result.found = true;
  result.missed = missIn(m, eye); // leaves the shrunk world in the tables
  result.world = linkedWorldText();
  result.trianglesAfter = static_cast<int>(m.triangles.size());
  result.verticesAfter = static_cast<int>(m.vertices.size());
  return result;
}
