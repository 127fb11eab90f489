#include "explorer/editing/mesh_edits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "explorer/editing/editor.h"
#include "meshes/outline.h"
#include "world/locate.h"
#include "world/topology.h"

namespace {

struct Corner {
  int vertex;
  int wall; // of the edge from this corner to the next
};
using Triangle = std::array<Corner, 3>;

std::vector<Triangle> triangles() {
  std::vector<Triangle> all;
  all.reserve(static_cast<size_t>(tCount));
  for (int i = 0; i < tCount; i++) all.push_back({{{t[i][0], w[i][0]}, {t[i][1], w[i][1]}, {t[i][2], w[i][2]}}});
  return all;
}

const char* tooMany() { return "the world holds at most 100 vertices and 200 triangles"; }

// The tables from vertices and triangles: vertices no triangle uses are
// dropped and the rest renumbered in their order; then linked.
std::string store(std::vector<Vec2D> vertices, const std::vector<Triangle>& all) {
  if (all.empty()) return "a world needs at least one triangle";
  if (static_cast<int>(vertices.size()) > vertexNo || static_cast<int>(all.size()) > triangleNo) return tooMany();
  std::vector<int> renumbered(vertices.size(), -1);
  for (const Triangle& tri : all)
    for (const Corner& c : tri) renumbered[static_cast<size_t>(c.vertex)] = 0;
  int kept = 0;
  for (size_t k = 0; k < vertices.size(); k++)
    if (renumbered[k] == 0) renumbered[k] = kept, v[kept++] = vertices[k];
  vCount = kept;
  tCount = static_cast<int>(all.size());
  for (int i = 0; i < tCount; i++)
    for (int k = 0; k < 3; k++) t[i][k] = renumbered[static_cast<size_t>(all[i][k].vertex)], w[i][k] = all[i][k].wall;
  computeNeighbors();
  correctWalls();
  return "";
}

std::vector<Vec2D> vertices() { return std::vector<Vec2D>(v, v + vCount); }

// Triangle i split at p on its edge k: two triangles, in the winding of i.
void splitAcross(std::vector<Triangle>& all, int i, int k, int p) {
  const Triangle old = all[static_cast<size_t>(i)];
  const Corner a = old[k], b = old[(k + 1) % 3], c = old[(k + 2) % 3];
  all[static_cast<size_t>(i)] = {{{a.vertex, a.wall}, {p, 0}, {c.vertex, c.wall}}};
  all.push_back({{{p, a.wall}, {b.vertex, b.wall}, {c.vertex, 0}}});
}

std::string splitEdge(Edge e, Vec2D at) {
  if (vCount + 1 > vertexNo || tCount + 2 > triangleNo) return tooMany();
  const Vec2D a = edgeStart(e), b = edgeEnd(e);
  const double dx = double(b.x) - a.x, dy = double(b.y) - a.y, length2 = dx * dx + dy * dy;
  const double along = length2 > 0 ? ((double(at.x) - a.x) * dx + (double(at.y) - a.y) * dy) / length2 : 0;
  if (!(along > 0.05 && along < 0.95)) return "too near an end of the edge: drag that vertex instead";
  std::vector<Vec2D> points = vertices();
  points.push_back(Vec2D(static_cast<float>(a.x + along * dx), static_cast<float>(a.y + along * dy)));
  const int p = vCount;
  std::vector<Triangle> all = triangles();
  const int other = n[e.tIdx][e.eIdx];
  const int otherEdge = other >= 0 ? commonEdge(other, e.tIdx) : -1;
  splitAcross(all, e.tIdx, e.eIdx, p);
  if (otherEdge >= 0) splitAcross(all, other, otherEdge, p);
  return store(points, all);
}

std::string splitTriangle(int i, Vec2D at) {
  if (vCount + 1 > vertexNo || tCount + 2 > triangleNo) return tooMany();
  std::vector<Vec2D> points = vertices();
  points.push_back(at);
  const int p = vCount;
  std::vector<Triangle> all = triangles();
  const Triangle old = all[static_cast<size_t>(i)];
  for (int k = 0; k < 3; k++) {
    const Triangle part = {{old[k], {old[(k + 1) % 3].vertex, 0}, {p, 0}}};
    if (k == 0)
      all[static_cast<size_t>(i)] = part;
    else
      all.push_back(part);
  }
  return store(points, all);
}

// The outline a vertex's triangles leave when it goes, in their winding:
// the corners after it, each with the wall of the edge to the next. Closed
// round an inner vertex; on the world's edge, from one end of the fan to the
// other, closed by a wall. Empty when the fan is not one simple ring.
std::vector<Corner> holeAround(const std::vector<Triangle>& fan, int k, bool& closedRing) {
  std::map<int, Corner> next; // corner after k -> the corner after it, with the wall between
  std::map<int, int> into;
  for (const Triangle& tri : fan)
    for (int c = 0; c < 3; c++)
      if (tri[c].vertex == k) {
        const Corner a = tri[(c + 1) % 3], b = tri[(c + 2) % 3];
        if (next.count(a.vertex)) return {};
        next[a.vertex] = {b.vertex, a.wall};
        into[b.vertex]++;
      }
  int start = next.begin()->first;
  closedRing = true;
  for (const auto& [from, to] : next)
    if (!into.count(from)) start = from, closedRing = false;
  std::vector<Corner> ring;
  for (int at = start; ring.size() <= fan.size();) {
    const auto step = next.find(at);
    ring.push_back({at, step == next.end() ? 1 : step->second.wall}); // the edge closing an open fan is a wall
    if (step == next.end()) break;
    at = step->second.vertex;
    if (at == start) break;
  }
  const size_t corners = closedRing ? fan.size() : fan.size() + 1;
  return ring.size() == corners ? ring : std::vector<Corner>{};
}

// The ring cut into triangles of the winding `sign`, or nothing when it
// is not simple. An edge of a triangle that runs along the ring keeps the
// ring's flag; the cuts across the hole are open.
std::vector<Triangle> fillRing(const std::vector<Corner>& ring, double sign) {
  std::vector<Vec2D> outline;
  outline.reserve(ring.size());
  for (const Corner& c : ring) outline.push_back(v[c.vertex]);
  const size_t m = ring.size();
  std::vector<Triangle> filled;
  for (const std::array<int, 3>& cut : cutIntoTriangles(outline, sign)) {
    Triangle tri;
    for (int k = 0; k < 3; k++) {
      const size_t from = static_cast<size_t>(cut[k]), to = static_cast<size_t>(cut[(k + 1) % 3]);
      tri[k] = {ring[from].vertex, (from + 1) % m == to ? ring[from].wall : 0};
    }
    filled.push_back(tri);
  }
  return filled;
}

} // namespace

std::string addVertex(Vec2D p, float reach) {
  Edge e;
  if (edgeNear(p, reach, e)) return splitEdge(e, p);
  const int inside = currentTriangle(p);
  if (inside < 0) return "not inside a triangle or on an edge: a vertex goes on the mesh";
  return splitTriangle(inside, p);
}

std::string deleteVertex(int k) {
  std::vector<Triangle> kept, fan;
  for (const Triangle& tri : triangles())
    (std::any_of(tri.begin(), tri.end(), [k](const Corner& c) { return c.vertex == k; }) ? fan : kept).push_back(tri);
  if (fan.empty()) return "no triangle uses that vertex";
  bool closedRing = false;
  const std::vector<Corner> ring = holeAround(fan, k, closedRing);
  if (ring.empty()) return "its triangles do not make one ring round it, so the hole it leaves is not simple";
  if (ring.size() < 3) return store(vertices(), kept); // a corner of the world's edge: its triangle goes
  const Triangle& first = fan.front();
  const double sign = turn(v[first[0].vertex], v[first[1].vertex], v[first[2].vertex]) > 0 ? 1 : -1;
  // On the world's edge the hole is closed by a new wall from one end of the
  // fan to the other; where the edge turns in at the vertex, that wall would
  // run outside the world.
  if (!closedRing && turn(v[ring.back().vertex], v[k], v[ring.front().vertex]) * sign <= 0)
    return "the world's edge turns inward at it, so filling its hole would reach outside the world";
  const std::vector<Triangle> filled = fillRing(ring, sign);
  if (filled.empty()) return "the hole it leaves cannot be filled with triangles simply (it is not a simple polygon)";
  kept.insert(kept.end(), filled.begin(), filled.end());
  return store(vertices(), kept);
}

std::string deleteTriangle(int i) {
  std::vector<Triangle> all = triangles();
  all.erase(all.begin() + i);
  return store(vertices(), all);
}
