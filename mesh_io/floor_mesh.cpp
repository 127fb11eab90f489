/*
 * Cuts faces into triangles, then marks which of their edges are walls. The two public steps share
 * the mesh and run in order: cutFaces fills mesh.triangles, and placeWalls indexes their edges, so
 * it needs every triangle in place. Each triangle carries its face's line, which lets the second
 * step still name lines of the file. Both stop at the first refusal and leave the mesh as far as
 * it got.
 */
#include "mesh_io/floor_mesh.h"

#include <algorithm>
#include <map>
#include <set>

#include "meshes/outline.h"

namespace {

ReadResult refusal(int line, const std::string& message) { return ReadResult{FALSE, line, message}; }
const ReadResult fine{TRUE, 0, ""};

std::string fileNumber(const FloorMesh& mesh, int point) { return std::to_string(mesh.fileVertex[point] + 1); }

// A face that names one point twice, directly or through the weld.
ReadResult repeatedPoint(const ObjElement& face, const std::vector<int>& pointOf) {
  for (size_t i = 0; i < face.corners.size(); i++)
    for (size_t j = i + 1; j < face.corners.size(); j++) {
      // The file's vertices are compared before their points: equal vertices also share a point
      // and would otherwise get the message about welding.
      const int a = face.corners[i], b = face.corners[j];
      if (a == b) return refusal(face.line, "the face names vertex " + std::to_string(a + 1) + " twice");
      if (pointOf[a] == pointOf[b])
        return refusal(face.line, "the face names vertices " + std::to_string(a + 1) + " and " + std::to_string(b + 1) +
                                      ", which lie within the weld distance and so are one");
    }
  return fine;
}

ReadResult cutFace(const ObjElement& face, const std::vector<int>& pointOf, FloorMesh& mesh) {
  ReadResult repeated = repeatedPoint(face, pointOf);
  if (!repeated.ok) return repeated;
  std::vector<int> corners;
  std::vector<Vec2D> outline;
  // The two lists stay in step: the cut gives positions in outline, and corners turns them into
  // points.
  for (const int c : face.corners) corners.push_back(pointOf[c]), outline.push_back(mesh.points[pointOf[c]]);
  const double area = outlineArea(outline);
  if (area == 0) return refusal(face.line, "the face has no area: its corners lie on one line");
  // The world's y grows down the screen, so its counter-clockwise turns
  // have a negative area here. The first corner stays first.
  if (area > 0) {
    // Both lists turn alike, or the cut would name the wrong points: 0, 1, 2, 3 becomes 0, 3, 2,
    // 1.
    std::reverse(corners.begin() + 1, corners.end());
    std::reverse(outline.begin() + 1, outline.end());
  }
  const std::vector<std::array<int, 3>> cut = cutIntoTriangles(outline, -1);
  if (cut.empty())
    return refusal(face.line, "the face's outline crosses or touches itself, so it cannot be cut into triangles");
  for (const std::array<int, 3>& c : cut)
    mesh.triangles.push_back({{corners[c[0]], corners[c[1]], corners[c[2]]}, {0, 0, 0}, face.line});
  return fine;
}

using EdgeKey = std::pair<int, int>; // its points, the lower first
EdgeKey keyOf(int a, int b) { return {std::min(a, b), std::max(a, b)}; }
struct Side {
  int triangle;
  int edge;
};
using EdgeSides = std::map<EdgeKey, std::vector<Side>>;

// Lists under each edge the triangles that have it, in triangle order. Corners 4, 9, 2 give the
// keys (4, 9), (2, 9) and, wrapping round to the first corner, (2, 4).
EdgeSides sidesOf(const FloorMesh& mesh) {
  EdgeSides sides;
  for (size_t i = 0; i < mesh.triangles.size(); i++)
    for (int k = 0; k < 3; k++) {
      const int* c = mesh.triangles[i].corner;
      sides[keyOf(c[k], c[(k + 1) % 3])].push_back({static_cast<int>(i), k});
    }
  return sides;
}

ReadResult nonManifold(const FloorMesh& mesh, const EdgeKey& edge, const std::vector<Side>& sides) {
  std::set<int> lines;
  for (const Side& s : sides) lines.insert(mesh.triangles[s.triangle].line);
  std::string named;
  for (const int line : lines) named += (named.empty() ? "" : ", ") + std::to_string(line);
  // The set is sorted and free of repeats. The refusal stands at its third line, or the last when
  // there are fewer: 5, 8, 12 give 12, and 5, 8 give 8.
  const int third = *std::next(lines.begin(), static_cast<long>(std::min<size_t>(2, lines.size() - 1)));
  return refusal(third, "the edge between vertices " + fileNumber(mesh, edge.first) + " and " +
                            fileNumber(mesh, edge.second) + " has " + std::to_string(sides.size()) + " faces (lines " +
                            named + "); an edge of a floor has one or two");
}

// Two triangles, both counter-clockwise, that run an edge the same way lie
// on the same side of it: they overlap, and the world could not tell its
// sides apart.
bool runTheSameWay(const FloorMesh& mesh, const std::vector<Side>& sides) {
  const int* a = mesh.triangles[sides[0].triangle].corner;
  const int* b = mesh.triangles[sides[1].triangle].corner;
  // Both sides share one key, so equal starting points mean equal directions. Proper neighbours
  // run 3 to 7 and 7 to 3, and their starts differ.
  return a[sides[0].edge] == b[sides[1].edge];
}

ReadResult overlap(const FloorMesh& mesh, const EdgeKey& edge, const std::vector<Side>& sides) {
  const int first = mesh.triangles[sides[0].triangle].line, second = mesh.triangles[sides[1].triangle].line;
  return refusal(std::max(first, second),
                 "the faces on lines " + std::to_string(std::min(first, second)) + " and " +
                     std::to_string(std::max(first, second)) + " overlap: both run the edge between vertices " +
                     fileNumber(mesh, edge.first) + " and " + fileNumber(mesh, edge.second) + " the same way");
}

// Walls the edge an l element's piece runs along; false when it is no edge.
bool wallAlong(int a, int b, FloorMesh& mesh, EdgeSides& sides, ObjImport& report) {
  const auto found = sides.find(keyOf(a, b));
  if (found == sides.end()) return false;
  const Side first = found->second.front();
  // Counted before the flags are set, so an edge that several line elements run along counts once.
  // A boundary edge has one side and is counted in placeWalls.
  if (found->second.size() == 2 && !mesh.triangles[first.triangle].wall[first.edge]) report.innerWalls++;
  for (const Side& s : found->second) mesh.triangles[s.triangle].wall[s.edge] = 1;
  return true;
}

} // namespace

ReadResult cutFaces(const ObjFile& obj, const std::vector<int>& pointOf, FloorMesh& mesh) {
  for (const ObjElement& face : obj.faces) {
    ReadResult r = cutFace(face, pointOf, mesh);
    if (!r.ok) return r;
  }
  return fine;
}

ReadResult placeWalls(const ObjFile& obj, const std::vector<int>& pointOf, FloorMesh& mesh, ObjImport& report) {
  EdgeSides sides = sidesOf(mesh);
  // The map goes by point numbers, so of several bad edges the one with the lowest points is
  // refused, whatever its line.
  for (const auto& [edge, onIt] : sides) {
    if (onIt.size() > 2) return nonManifold(mesh, edge, onIt);
    if (onIt.size() == 2 && runTheSameWay(mesh, onIt)) return overlap(mesh, edge, onIt);
    if (onIt.size() == 1) mesh.triangles[onIt[0].triangle].wall[onIt[0].edge] = 1, report.boundaryWalls++;
  }
  for (const ObjElement& polyline : obj.polylines) {
    bool stray = false;
    for (size_t k = 0; k + 1 < polyline.corners.size(); k++) {
      const int a = pointOf[polyline.corners[k]], b = pointOf[polyline.corners[k + 1]];
      const bool offTheMesh = a < 0 || b < 0; // a vertex no face has
      // A piece whose ends were welded into one point is skipped without being stray. A stray
      // piece does not keep the rest of its element from making walls.
      if (offTheMesh || (a != b && !wallAlong(a, b, mesh, sides, report))) stray = true;
    }
    if (stray) report.strayLines.push_back(polyline.line);
  }
  return fine;
}
