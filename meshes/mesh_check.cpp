/*
 * Checks the loaded world's tables (v, t and w) and gathers problems as findings, each with a file
 * line and a text. checkMesh copies the wall flags, links the world, then runs the checks in turn,
 * all appending to one list that it sorts by line at the end. The copy must come before linking,
 * and linking before the soundness check. findingLines turns such a list into printable messages.
 */
#include "meshes/mesh_check.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>

#include "meshes/numbers.h"
#include "world/key_lattice.h"
#include "world/locate.h"
#include "world/soundness.h"
#include "world/topology.h"

namespace {

// Twice the signed area of triangle i, computed as left() computes it:
// positive for counter-clockwise on the screen.
float orientation(int i) {
  const Vec2D a = v[t[i][0]], b = v[t[i][1]], c = v[t[i][2]];
  const Vec2D d1(c.x - a.x, c.y - a.y);
  const Vec2D d2(b.x - a.x, b.y - a.y);
  // With y growing downwards, corners (0,0), (0,1), (1,0) give d1 = (1,0), d2 = (0,1) and a result
  // of 1: counter-clockwise.
  return d1.x * d2.y - d1.y * d2.x;
}

std::string name(int triangle) { return "triangle " + std::to_string(triangle); }

std::string pointText(Vec2D p) { return "(" + shortestText(p.x) + ", " + shortestText(p.y) + ")"; }

void checkShapes(const WorldLines& lines, std::vector<Finding>& out) {
  for (int i = 0; i < tCount; i++) {
    for (int j = 0; j < 3; j++)
      for (int k = j + 1; k < 3; k++)
        if (t[i][j] == t[i][k])
          out.push_back({lines.triangle[i], name(i) + " names vertex " + std::to_string(t[i][j]) + " twice"});
    // A triangle naming vertices 5, 5, 9 gets a second finding here, since d2 is then (0,0) and
    // the area exactly 0.
    const float o = orientation(i);
    if (o == 0)
      out.push_back({lines.triangle[i], name(i) + " has zero area"});
    else if (o < 0)
      out.push_back(
          {lines.triangle[i], name(i) + " is listed clockwise; the sweep needs counter-clockwise on the screen"});
  }
}

// Every edge as its unordered vertex pair, with the triangles and edge
// numbers that have it: sorted by pair, and within a pair by triangle and
// edge number.
using EdgeKey = std::pair<int, int>;
struct OwnedEdge {
  EdgeKey key;
  Edge edge;
};
std::vector<OwnedEdge> edgesByPair() {
  std::vector<OwnedEdge> edges;
  edges.reserve(3 * static_cast<size_t>(tCount));
  for (int i = 0; i < tCount; i++)
    for (int j = 0; j < 3; j++) {
      const int a = t[i][j], b = t[i][(j + 1) % 3];
      // The smaller vertex goes first so that neighbours running the edge in opposite directions,
      // 4 to 7 and 7 to 4, share the key (4, 7). An edge from a vertex to itself is left out;
      // checkShapes reports the repeated vertex.
      if (a != b) edges.push_back({{std::min(a, b), std::max(a, b)}, Edge(i, j)});
    }
  std::sort(edges.begin(), edges.end(), [](const OwnedEdge& p, const OwnedEdge& q) {
    return std::tie(p.key, p.edge.tIdx, p.edge.eIdx) < std::tie(q.key, q.edge.tIdx, q.edge.eIdx);
  });
  return edges;
}

std::string between(const EdgeKey& key) {
  return "the edge between vertices " + std::to_string(key.first) + " and " + std::to_string(key.second);
}

// One edge and the count owners that have it.
void checkSharedEdge(const WorldLines& lines, const int (&fileWalls)[triangleNo][3], const OwnedEdge* owners,
                     size_t count, std::vector<Finding>& out) {
  const EdgeKey& key = owners[0].key;
  const Edge last = owners[count - 1].edge;
  if (count > 2) {
    std::string list;
    for (size_t k = 0; k < count; k++) list += (list.empty() ? "" : ", ") + std::to_string(owners[k].edge.tIdx);
    out.push_back({lines.triangle[last.tIdx], between(key) + " is shared by " + std::to_string(count) + " triangles (" +
                                                  list + "); each links only one other"});
    return;
  }
  // A single owner means a boundary edge, which is no problem.
  if (count != 2) return;
  const Edge a = owners[0].edge, b = owners[1].edge;
  // Both edges have the same two vertices, so equal first corners mean equal direction.
  // Counter-clockwise neighbours run their common edge opposite ways.
  if (t[a.tIdx][a.eIdx] == t[b.tIdx][b.eIdx])
    out.push_back({lines.triangle[b.tIdx], name(a.tIdx) + " and " + name(b.tIdx) + " both run " + between(key) +
                                               " the same way: one of them is clockwise"});
  // Read from the copy, because w has been through correctWalls and may no longer show what the
  // file said. Only zero against nonzero counts, so flags 1 and 2 agree.
  const int fa = fileWalls[a.tIdx][a.eIdx], fb = fileWalls[b.tIdx][b.eIdx];
  if ((fa != 0) != (fb != 0))
    out.push_back({lines.triangle[b.tIdx], name(a.tIdx) + " and " + name(b.tIdx) + " disagree on " + between(key) +
                                               " (" + (fa ? "wall" : "open") + " in " + std::to_string(a.tIdx) + ", " +
                                               (fb ? "wall" : "open") + " in " + std::to_string(b.tIdx) + "); " +
                                               name(a.tIdx) + "'s flag wins: " + (fa ? "wall" : "open")});
}

void checkSharedEdges(const WorldLines& lines, const int (&fileWalls)[triangleNo][3], std::vector<Finding>& out) {
  const std::vector<OwnedEdge> edges = edgesByPair();
  // Each pass takes one run of equal keys, which the sort put side by side: keys A, A, B give the
  // runs [0, 2) and [2, 3).
  for (size_t first = 0, end = 0; first < edges.size(); first = end) {
    while (end < edges.size() && edges[end].key == edges[first].key) end++;
    checkSharedEdge(lines, fileWalls, &edges[first], end - first, out);
  }
}

void checkWalls(const WorldLines& lines, std::vector<Finding>& out) {
  for (int i = 0; i < tCount; i++)
    for (int j = 0; j < 3; j++) {
      const Vec2D a = v[t[i][j]], b = v[t[i][(j + 1) % 3]];
      // Compares coordinates rather than vertex numbers, so a wall between two different vertices
      // at the same place is caught too.
      if (w[i][j] && a.x == b.x && a.y == b.y)
        out.push_back({lines.triangle[i], name(i) + ", edge " + std::to_string(j) + ": a wall of zero length"});
    }
}

void checkVertices(const WorldLines& lines, std::vector<Finding>& out) {
  std::vector<char> used(static_cast<size_t>(vCount), 0);
  for (int i = 0; i < tCount; i++)
    for (int j = 0; j < 3; j++) used[static_cast<size_t>(t[i][j])] = 1;
  std::map<std::pair<float, float>, int> seen;
  for (int k = 0; k < vCount; k++) {
    if (lines.vanished[k])
      out.push_back({lines.vertex[k], "vertex " + std::to_string(k) +
                                          " has a coordinate too small for a float: it reads as 0, at " +
                                          pointText(v[k])});
    if (!used[static_cast<size_t>(k)])
      out.push_back({lines.vertex[k], "vertex " + std::to_string(k) + " is used by no triangle"});
    // insert leaves an existing entry alone, so later duplicates are paired with the first:
    // vertices 2, 5 and 9 at one place give 2 and 5, then 2 and 9.
    const auto [at, fresh] = seen.insert({{v[k].x, v[k].y}, k});
    if (!fresh)
      out.push_back({lines.vertex[k], "vertices " + std::to_string(at->second) + " and " + std::to_string(k) +
                                          " are both at " + pointText(v[k])});
  }
}

// In the closed triangle i: nowhere strictly right of one of its edges.
bool inClosedTriangle(Vec2D p, int i) {
  // Flat and clockwise triangles are turned away first. The edges of a flat one lie on one line,
  // so a point on that line far beyond the corners would pass the tests below.
  bool hit = orientation(i) > 0;
  // The edge's ends go to left() in reverse, which asks for strictly right; a point exactly on the
  // edge is neither and stays in.
  for (int j = 0; j < 3 && hit; j++) hit = !left(p, v[t[i][(j + 1) % 3]], v[t[i][j]]);
  return hit;
}

void checkStart(std::vector<Finding>& out) {
  const Vec2D start(15, 55);
  // Past this line the start is known to be in no triangle; the search only picks the more helpful
  // message.
  if (currentTriangle(start) != -1) return;
  for (int i = 0; i < tCount; i++) {
    // In the closed triangle but in no open one: on an edge or at a vertex.
    if (inClosedTriangle(start, i)) {
      out.push_back({0, "the start position (15, 55) lies on an edge of " + name(i) + ", so it is in no triangle"});
      return;
    }
  }
  out.push_back({0, "the start position (15, 55) lies in no triangle"});
}

std::string triangleList(const Unsoundness& found) {
  std::string list;
  const int shown = std::min(found.brokenCount, 8);
  for (int k = 0; k < shown; k++) list += (k ? ", " : "") + std::to_string(found.broken[k]);
  return list + (found.brokenCount > shown ? ", ..." : "");
}

// Where the mesh is broken the sweep runs on a tight budget; say where, and
// which frames that cuts. Precondition: the world was just linked.
void checkSoundness(std::vector<Finding>& out) {
  const Unsoundness& found = linkedUnsoundness;
  if (found.brokenCount == 0) return;
  const std::string where =
      (found.brokenCount == 1 ? "the mesh is not sound at triangle " : "the mesh is not sound at triangles ") +
      triangleList(found) + ": ";
  if (found.reached == 0) {
    out.push_back({0, where + "no triangle an eye can stand in is joined to them, so no frame is cut short"});
    return;
  }
  out.push_back({0, where + "frames seen from the " + std::to_string(found.reached) +
                        (found.reached == 1 ? " triangle" : " triangles") +
                        " joined to them through open edges are swept on a tight budget and may be cut short"});
}

void checkKeyPositions(std::vector<Finding>& out) {
  const KeyPositions found = keyPositionsInNoTriangle();
  // A search given up as too large yields no finding, so silence here does not prove that every
  // position lies in a triangle.
  if (found.tooMany || found.inNoTriangle.empty()) return;
  std::string named;
  const size_t shown = std::min<size_t>(found.inNoTriangle.size(), 4);
  for (size_t k = 0; k < shown; k++) named += (k ? ", " : "") + pointText(found.inNoTriangle[k]);
  const size_t count = found.inNoTriangle.size();
  out.push_back({0, std::to_string(count) + (count == 1 ? " position" : " positions") +
                        " the keys can reach inside the mesh " + (count == 1 ? "lies" : "lie") +
                        " in no triangle (on an edge or a vertex), where the view is blank: " + named +
                        (count > shown ? ", ..." : "")});
}

} // namespace

KeyPositions keyPositionsInNoTriangle() {
  // Each position tried costs a point location: a few milliseconds of work
  // at the most, which any world whose map fits the screen stays well within.
  const long long mostWorthTrying = 2000000 / std::max(tCount, 1);
  long long tried = 0;
  // Adds up the box sizes before trying a single position, so an oversized search is given up
  // cheaply. With 1,000 triangles the limit is 2,000 positions in total, and a position in two
  // boxes counts twice.
  for (int i = 0; i < tCount; i++) {
    tried += triangleLatticeBox(i).count();
    if (tried > mostWorthTrying) return KeyPositions{{}, true};
  }
  // A position on an edge shared by two triangles can turn up from both; the set keeps it once.
  std::set<std::pair<float, float>> seen; // (y, x): row by row
  std::optional<TriangleLocator> locator; // only positions on an edge of i need it
  for (int i = 0; i < tCount; i++)
    forEachPosition(triangleLatticeBox(i), [&](Vec2D p) {
      // A position strictly inside i has its triangle, and one outside i is left to the other
      // triangles. What remains lies on i's border, where the locator decides, since an
      // overlapping triangle may still hold it.
      if (holdsStrictly(i, p) || !inClosedTriangle(p, i)) return; // most are inside i: ask that first
      if (!locator) locator.emplace();
      if (locator->at(p) == -1) seen.insert({p.y, p.x});
    });
  KeyPositions result;
  for (const auto& [y, x] : seen) result.inNoTriangle.emplace_back(x, y);
  return result;
}

std::vector<std::string> findingLines(const std::string& name, const std::vector<Finding>& findings, bool strict) {
  std::vector<std::string> said;
  said.reserve(findings.size());
  for (const Finding& f : findings)
    said.push_back(name + (f.line ? ":" + std::to_string(f.line) : "") + (strict ? ": error: " : ": warning: ") +
                   f.text);
  return said;
}

std::vector<Finding> checkMesh(const WorldLines& lines) {
  int fileWalls[triangleNo][3];
  for (int i = 0; i < tCount; i++)
    for (int j = 0; j < 3; j++) fileWalls[i][j] = w[i][j];
  computeNeighbors();
  correctWalls();
  std::vector<Finding> findings;
  checkShapes(lines, findings);
  checkSharedEdges(lines, fileWalls, findings);
  checkWalls(lines, findings);
  checkVertices(lines, findings);
  checkStart(findings);
  checkSoundness(findings);
  checkKeyPositions(findings);
  std::stable_sort(findings.begin(), findings.end(),
                   [](const Finding& a, const Finding& b) { return a.line < b.line; });
  return findings;
}
