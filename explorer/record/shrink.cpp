#include "explorer/record/shrink.h"

#include <array>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "explorer/editing/editor.h"
#include "explorer/record/coverage.h"
#include "meshes/mesh_lists.h"
#include "visibility/region.h"
#include "world/soundness.h"

namespace {

// The triangle the sweep misses at eye in m that the eye sees widest, or -1.
int missIn(const MeshLists& m, Vec2D eye) {
  if (!loadMesh(m)) return -1;
  const EyeOutcome outcome = judgeEye(eye);
  return outcome.triangle >= 0 && outcome.missed > 0 ? outcome.worstTriangle : -1;
}

// A frame of a few walls takes tens of columns, and no sound world within
// the tables needs more than a few thousand; a sweep past this many has a
// wall seen end-on sampled far past its end, a fault of its own, and the
// search would spend its time there.
constexpr long maxColumnsKept = 1L << 14;

bool missesIn(const MeshLists& m, Vec2D at) { return loadMesh(m) && sweepMisses(at, maxColumnsKept); }

// The search stops here. A triangle beside the eye's is always filled, so a
// miss lies two edges from the eye at least; and a first call, starting at
// the ends of the eye's own edge, turns away from what its wedge holds only
// by rounding. The miss the designed sweep makes past that needs the sweep
// point carried past a far corner by a wall sampled in the same first
// call: the eye's triangle, the one that wall is on, the one whose corner
// is taken as passed and the one missed beyond it.
constexpr int fewestForAMiss = 4;

// A mesh check accepts without a word about the mesh itself: sound, every
// vertex at a place of its own. (The loaded tables say whether it is sound.)
bool soundAndApart(const MeshLists& m) {
  if (!linkedMeshSound) return false;
  std::set<std::pair<float, float>> places;
  for (const Vec2D p : m.vertices)
    if (!places.insert({p.x, p.y}).second) return false;
  return true;
}

// Whether the world shrunk was sound and apart: then so is every world the
// search keeps. (A broken world is cut down as it is.)
bool keepWellFormed = true;

bool wellFormed(const MeshLists& m) { return !keepWellFormed || soundAndApart(m); }

// Whether m still shows a miss at eye, as a world check accepts; if so m
// takes its flags as linking left them, so that an edge a dropped triangle
// left bare stays a wall whatever is merged or moved later.
bool keeps(MeshLists& m, Vec2D eye) {
  if (!missesIn(m, eye) || !wellFormed(m)) return false;
  m = meshInTables();
  return true;
}

bool same(const MeshLists& a, const MeshLists& b) {
  const auto at = [](Vec2D p) { return std::pair{p.x, p.y}; };
  if (a.triangles != b.triangles || a.vertices.size() != b.vertices.size()) return false;
  for (size_t k = 0; k < a.vertices.size(); k++)
    if (at(a.vertices[k]) != at(b.vertices[k])) return false;
  return true;
}

// Fewer triangles, or as many and fewer vertices.
bool smaller(const MeshLists& a, const MeshLists& b) {
  return a.triangles.size() != b.triangles.size() ? a.triangles.size() < b.triangles.size()
                                                  : a.vertices.size() < b.vertices.size();
}

// Drops every triangle the eye does not see, if the miss survives that.
MeshLists dropUnseen(const MeshLists& m, Vec2D eye) {
  loadMesh(m);
  const Visibility truth = computeVisibility(eye);
  std::vector<char> drop(m.triangles.size());
  for (size_t i = 0; i < drop.size(); i++) drop[i] = !truth.visible[i];
  MeshLists fewer = withoutUnusedVertices(withoutTriangles(m, drop));
  return keeps(fewer, eye) ? fewer : m;
}

// Drops triangles one at a time, round and round, while the miss survives.
MeshLists dropOneByOne(MeshLists m, Vec2D eye) {
  for (bool dropped = true; dropped;) {
    dropped = false;
    for (size_t i = 0; i < m.triangles.size();) {
      std::vector<char> drop(m.triangles.size(), 0);
      drop[i] = 1;
      MeshLists fewer = withoutUnusedVertices(withoutTriangles(m, drop));
      if (keeps(fewer, eye)) {
        m = fewer, dropped = true;
        continue; // the next triangle has moved into place i
      }
      i++;
    }
  }
  return m;
}

// Merges vertices, each into each other in turn, round and round, while the
// miss survives in a mesh check accepts.
MeshLists mergeVertices(MeshLists m, Vec2D eye) {
  for (bool merged = true; merged;) {
    merged = false;
    for (int a = 0; a < static_cast<int>(m.vertices.size()) && !merged; a++)
      for (int b = 0; b < static_cast<int>(m.vertices.size()) && !merged; b++) {
        if (a == b) continue;
        MeshLists fewer = withVerticesMerged(m, a, b);
        if (keeps(fewer, eye)) m = fewer, merged = true;
      }
  }
  return m;
}

// Everything that takes parts away, at one eye, until none does.
MeshLists cutDown(MeshLists m, Vec2D eye) {
  for (;;) {
    const MeshLists cut = mergeVertices(dropOneByOne(m, eye), eye);
    if (!smaller(cut, m)) return m;
    m = cut;
  }
}

// Places near p a step of r away: along the axes and the diagonals.
std::vector<Vec2D> around(Vec2D p, const std::vector<float>& steps) {
  std::vector<Vec2D> near;
  for (const float r : steps)
    for (const float dx : {-r, 0.0f, r})
      for (const float dy : {-r, 0.0f, r})
        if (dx != 0 || dy != 0) near.emplace_back(p.x + dx, p.y + dy);
  return near;
}

Vec2D centreOf(const MeshLists& m, const std::array<int, 6>& tri) {
  Vec2D centre(0, 0);
  for (int k = 0; k < 3; k++) {
    const Vec2D corner = m.vertices[static_cast<size_t>(tri[k])];
    centre.x += corner.x / 3, centre.y += corner.y / 3;
  }
  return centre;
}

// Other eyes to try: round the eye at a few distances, and on the way from
// it to each triangle's centre (a miss seen from deeper in may need fewer
// triangles before it).
std::vector<Vec2D> eyesNear(const MeshLists& m, Vec2D eye) {
  std::vector<Vec2D> eyes = around(eye, {0.5f, 1, 2, 4});
  for (const auto& tri : m.triangles) {
    const Vec2D centre = centreOf(m, tri);
    for (const float f : {0.25f, 0.5f, 0.75f, 1.0f})
      eyes.emplace_back(eye.x + f * (centre.x - eye.x), eye.y + f * (centre.y - eye.y));
  }
  return eyes;
}

// The places a vertex is tried at: a little way off, and halfway to each
// other vertex.
std::vector<Vec2D> placesFor(const MeshLists& m, size_t k) {
  const Vec2D was = m.vertices[k];
  std::vector<Vec2D> places = around(was, {1, 2});
  for (const Vec2D other : m.vertices)
    if (other.x != was.x || other.y != was.y) places.emplace_back((was.x + other.x) / 2, (was.y + other.y) / 2);
  return places;
}

// The first vertex moved after which cutting down at eye leaves a world
// smaller than m, or m.
MeshLists movedAndCut(const MeshLists& m, Vec2D eye) {
  for (size_t k = 0; k < m.vertices.size(); k++)
    for (const Vec2D place : placesFor(m, k)) {
      MeshLists moved = m;
      moved.vertices[k] = place;
      if (!keeps(moved, eye)) continue;
      if (MeshLists cut = cutDown(moved, eye); smaller(cut, m)) return cut;
    }
  return m;
}

// One step that lets more go than cutting alone: a vertex moved, or another
// eye near this one (and then a vertex moved), after which cutting down
// leaves a smaller world. False when none does.
bool stepFurther(MeshLists& m, Vec2D& eye) {
  if (const MeshLists cut = movedAndCut(m, eye); smaller(cut, m)) return m = cut, true;
  for (const Vec2D other : eyesNear(m, eye)) {
    if (!keeps(m, other)) continue;
    MeshLists cut = cutDown(m, other);
    if (!smaller(cut, m)) cut = movedAndCut(cut, other);
    if (smaller(cut, m)) return m = cut, eye = other, true;
  }
  return false;
}

// The eye moved to the nearest half-unit point, if the miss stays there:
// a shorter number to write down.
Vec2D plainerEye(MeshLists m, Vec2D eye) {
  const Vec2D plain(std::round(eye.x * 2) / 2, std::round(eye.y * 2) / 2);
  return keeps(m, plain) ? plain : eye;
}

// Each vertex moved to whole numbers, where the mesh stays sound and the
// miss survives.
MeshLists roundVertices(MeshLists m, Vec2D eye) {
  for (size_t k = 0; k < m.vertices.size(); k++) { // keeps() may replace m's lists: by index
    const Vec2D was = m.vertices[k];
    m.vertices[k] = Vec2D(std::round(was.x), std::round(was.y));
    if (m.vertices[k].x == was.x && m.vertices[k].y == was.y) continue;
    if (!keeps(m, eye)) m.vertices[k] = was;
  }
  return m;
}

} // namespace

ShrinkResult shrinkToMiss(Vec2D eye) {
  ShrinkResult result;
  result.eye = eye;
  MeshLists m = meshInTables();
  keepWellFormed = soundAndApart(m);
  result.trianglesBefore = static_cast<int>(m.triangles.size());
  result.verticesBefore = static_cast<int>(m.vertices.size());
  if (missIn(m, eye) < 0) {
    loadMesh(m); // the tables as they came
    return result;
  }
  m = cutDown(dropUnseen(m, eye), eye);
  while (static_cast<int>(m.triangles.size()) > fewestForAMiss && stepFurther(m, eye)) {
  }
  eye = plainerEye(m, eye);
  // Whole numbers may line up what can then be merged, and what is left
  // after a merge may take whole numbers: until neither changes anything.
  for (MeshLists was; !same(was, m);) was = m, m = cutDown(roundVertices(m, eye), eye);
  result.eye = eye;
  result.found = true;
  result.missed = missIn(m, eye); // leaves the shrunk world in the tables
  result.world = linkedWorldText();
  result.trianglesAfter = static_cast<int>(m.triangles.size());
  result.verticesAfter = static_cast<int>(m.vertices.size());
  return result;
}
