/*
 * Moves the world between the global tables and growable lists, and reshapes the lists. Each edit
 * returns a new mesh and leaves its input as it was, so several cuts can be tried from one mesh.
 * The tables change only in loadMesh, which links them again after filling them.
 */
#include "meshes/mesh_lists.h"

#include <cstddef>

#include "world/topology.h"

MeshLists meshInTables() {
  MeshLists m;
  for (int k = 0; k < vCount; k++) m.vertices.push_back(v[k]);
  for (int i = 0; i < tCount; i++)
    m.triangles.push_back({t[i][0], t[i][1], t[i][2], w[i][0] ? 1 : 0, w[i][1] ? 1 : 0, w[i][2] ? 1 : 0});
  return m;
}

bool loadMesh(const MeshLists& m) {
  // The sizes are checked before anything is written, so a refused mesh leaves the tables as they
  // were.
  if (m.triangles.empty() || m.triangles.size() > triangleNo || m.vertices.size() > vertexNo) return false;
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

// drop is indexed by triangle, so it needs at least as many marks as m has triangles. The vertices
// all stay, which keeps the indices valid.
MeshLists withoutTriangles(const MeshLists& m, const std::vector<char>& drop) {
  MeshLists out{m.vertices, {}};
  for (size_t i = 0; i < m.triangles.size(); i++)
    if (!drop[i]) out.triangles.push_back(m.triangles[i]);
  return out;
}

MeshLists withoutUnusedVertices(const MeshLists& m) {
  // New numbers go out in order of first use, and -1 marks a vertex not met yet: a first triangle
  // 5, 2, 7 becomes 0, 1, 2.
  std::vector<int> renumbered(m.vertices.size(), -1);
  MeshLists out;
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

MeshLists withVerticesMerged(const MeshLists& m, int kept, int gone) {
  MeshLists out{m.vertices, {}};
  for (auto tri : m.triangles) {
    // Looked up before any corner is replaced, since afterwards gone reads as kept. With kept 4
    // and gone 7, the triangle 7, 4, 9 is dropped and 7, 8, 9 becomes 4, 8, 9.
    bool holdsKept = false;
    for (int k = 0; k < 3; k++) holdsKept = holdsKept || tri[k] == kept;
    bool collapses = false;
    for (int k = 0; k < 3; k++)
      if (tri[k] == gone) collapses = holdsKept, tri[k] = kept;
    if (!collapses) out.triangles.push_back(tri);
  }
  return withoutUnusedVertices(out);
}
