/*
 * Turns OBJ bytes into the text of a world file. buildFloor takes the parsed file through limits,
 * plane, welding, fit, placing, cutting, walls and text, and the first refusal ends it. Welding
 * ties the file's vertices to the floor's points for the later stages, while the ObjImport being
 * filled carries the plane and the fit between stages as well as the counts for the report.
 */
#include "mesh_io/obj_import.h"

#include <algorithm>
#include <cmath>

#include "mesh_io/floor_mesh.h"
#include "platform/graphics.h"
#include "view/draw.h"
#include "world/text/float_text.h"

namespace {

ReadResult refusal(const std::string& message) { return ReadResult{FALSE, 0, message}; }

std::string count(std::size_t number, const char* one, const char* many) {
  return std::to_string(number) + " " + (number == 1 ? one : many);
}

// What --fit fills: the map's area, less a margin of four units all round.
constexpr double fitMargin = 4;
constexpr double mapUnitsWide = double(screenWidth) / sc;
constexpr double mapUnitsHigh = double(screenHeight) / sc;

std::string capacityProblem(const ObjFile& obj) {
  long triangles = 0;
  // A face of n corners is cut into n - 2 triangles, so faces of 4 and 5 corners count as 5.
  // Counting first refuses an oversized file before any cutting.
  for (const ObjElement& f : obj.faces) triangles += static_cast<long>(f.corners.size()) - 2;
  if (triangles <= triangleNo) return "";
  return std::to_string(triangles) + " triangles (from " + count(obj.faces.size(), "face", "faces") +
         "), the limit is " + std::to_string(triangleNo);
}

// The vertices the faces name, ascending.
std::vector<int> faceVertices(const ObjFile& obj) {
  std::vector<int> used;
  for (const ObjElement& f : obj.faces) used.insert(used.end(), f.corners.begin(), f.corners.end());
  // Ascending order keeps the points in the file's order and makes the vertex a weld keeps the
  // earliest one.
  std::sort(used.begin(), used.end());
  used.erase(std::unique(used.begin(), used.end()), used.end());
  return used;
}

struct Welding {
  std::vector<int> pointOf; // per vertex of the file: its point, or -1
  std::vector<int> kept;    // per point: the file's vertex it stands for
};

// Leaves out the axis across the plane: vertices that differ only in height are 0 apart.
double planeDistance(const ObjVertex& a, const ObjVertex& b, FloorPlane plane) {
  const int i = worldXAxis(plane), j = worldYAxis(plane);
  return std::hypot(a.at[i] - b.at[i], a.at[j] - b.at[j]);
}

// Compares with kept vertices only, so welds do not chain: at distance 1, vertices at 0, 0.8 and
// 1.6 make two points, as 1.6 is too far from 0. A negative weld matches nothing, while 0 joins
// equal positions.
int pointNear(const ObjFile& obj, const Welding& welding, int vertex, FloorPlane plane, double weld) {
  for (size_t p = 0; p < welding.kept.size(); p++)
    if (planeDistance(obj.vertices[vertex], obj.vertices[welding.kept[p]], plane) <= weld) return static_cast<int>(p);
  return -1;
}

// Each vertex a face names becomes the first point within the weld distance,
// or a point of its own; a vertex only lines name joins a point or none.
Welding weld(const ObjFile& obj, const std::vector<int>& used, FloorPlane plane, double weld) {
  Welding welding;
  welding.pointOf.assign(obj.vertices.size(), -1);
  for (const int k : used) {
    int p = pointNear(obj, welding, k, plane, weld);
    if (p < 0) p = static_cast<int>(welding.kept.size()), welding.kept.push_back(k);
    welding.pointOf[k] = p;
  }
  // Done once every point exists, so a line's vertex can join a later one. It adds no point; left
  // at -1, it makes its element stray in placeWalls.
  for (const ObjElement& line : obj.polylines)
    for (const int k : line.corners)
      if (welding.pointOf[k] < 0) welding.pointOf[k] = pointNear(obj, welding, k, plane, weld);
  return welding;
}

FloorFit fitToMap(const ObjFile& obj, const std::vector<int>& kept, FloorPlane plane) {
  const int i = worldXAxis(plane), j = worldYAxis(plane);
  double low[2] = {INFINITY, INFINITY}, high[2] = {-INFINITY, -INFINITY};
  for (const int k : kept)
    for (int a = 0; a < 2; a++) {
      const double c = obj.vertices[k].at[a == 0 ? i : j];
      low[a] = std::min(low[a], c), high[a] = std::max(high[a], c);
    }
  const double room[2] = {mapUnitsWide - 2 * fitMargin, mapUnitsHigh - 2 * fitMargin};
  // One scale for both axes keeps the floor's shape, and the smaller ratio keeps both within the
  // room. An axis without extent is passed over, as it would divide by zero; with none left the
  // scale is 1.
  double scale = INFINITY;
  for (int a = 0; a < 2; a++)
    if (high[a] > low[a]) scale = std::min(scale, room[a] / (high[a] - low[a]));
  FloorFit fit;
  fit.scale = std::isfinite(scale) ? scale : 1;
  // Moves the floor's middle to the map's. On a map 88 wide, with x the tighter axis, 10 to 30
  // gets scale 80 / 20 = 4 and dx 44 - 80 = -36, so it lands on 4 to 84.
  fit.dx = mapUnitsWide / 2 - fit.scale * (low[0] + high[0]) / 2;
  fit.dy = mapUnitsHigh / 2 - fit.scale * (low[1] + high[1]) / 2;
  return fit;
}

// The points in the world's units: the file's own floats, or fitted.
std::vector<Vec2D> placePoints(const ObjFile& obj, const std::vector<int>& kept, FloorPlane plane, const ObjImport& r) {
  const int i = worldXAxis(plane), j = worldYAxis(plane);
  std::vector<Vec2D> points;
  for (const int k : kept) {
    const ObjVertex& v = obj.vertices[k];
    points.push_back(r.fitted ? Vec2D(static_cast<float>(r.fit.scale * v.at[i] + r.fit.dx),
                                      static_cast<float>(r.fit.scale * v.at[j] + r.fit.dy))
                              : Vec2D(v.exact[i], v.exact[j]));
  }
  return points;
}

// A world file's vertices end at the first whose x reads as -1, so no
// vertex can stand there.
ReadResult unwritable(const ObjFile& obj, const FloorMesh& mesh) {
  // Checked on the placed floats, because a fit moves the vertices and the world's text is written
  // from these.
  for (size_t p = 0; p < mesh.points.size(); p++)
    if (mesh.points[p].x == -1.0f)
      return ReadResult{FALSE, obj.vertices[mesh.fileVertex[p]].line,
                        "the vertex comes to x = -1 in the world, which a world file cannot hold (a -1 there ends its "
                        "vertices); move the floor, or import it with --fit"};
  return ReadResult{TRUE, 0, ""};
}

std::string worldTextOf(const FloorMesh& mesh) {
  std::string text;
  for (const Vec2D& p : mesh.points) text += floatText(p.x) + "," + floatText(p.y) + "\n";
  text += "-1,-1\n";
  // A row such as 0,1,2,1,0,1 has corners 0, 1 and 2 and walls on its first and third edges.
  for (const FloorTriangle& t : mesh.triangles) {
    for (const int c : t.corner) text += std::to_string(c) + ",";
    text += std::to_string(t.wall[0]) + "," + std::to_string(t.wall[1]) + "," + std::to_string(t.wall[2]) + "\n";
  }
  return text + "-1,-1,-1,-1,-1,-1\n";
}

void measure(const FloorMesh& mesh, ObjImport& r) {
  r.low = r.high = mesh.points.front();
  for (const Vec2D& p : mesh.points) {
    r.low = Vec2D(std::min(r.low.x, p.x), std::min(r.low.y, p.y));
    r.high = Vec2D(std::max(r.high.x, p.x), std::max(r.high.y, p.y));
  }
  r.vertices = static_cast<int>(mesh.points.size());
  r.triangles = static_cast<int>(mesh.triangles.size());
}

ReadResult buildFloor(const ObjFile& obj, const ObjImportOptions& options, ObjImport& r) {
  if (obj.faces.empty())
    return refusal(count(obj.vertices.size(), "vertex", "vertices") +
                   " but no faces (f lines): nothing here makes a floor");
  const std::string tooMany = capacityProblem(obj);
  if (!tooMany.empty()) return refusal(tooMany);
  const std::vector<int> used = faceVertices(obj);
  ReadResult plane = chooseFloorPlane(obj, used, options.plane, r.plane);
  if (!plane.ok) return plane;
  const Welding welding = weld(obj, used, r.plane, options.weld);
  // Vertices that only lines name are not in used, so they do not count: 8 used and 6 kept make 2
  // welded.
  r.welded = static_cast<int>(used.size() - welding.kept.size());
  if (welding.kept.size() > vertexNo)
    return refusal(std::to_string(welding.kept.size()) + " vertices" + (r.welded ? " after welding" : "") +
                   ", the limit is " + std::to_string(vertexNo));
  // placePoints reads fitted and fit from r, so both are set before it runs.
  r.fitted = options.fit;
  if (r.fitted) r.fit = fitToMap(obj, welding.kept, r.plane);
  FloorMesh mesh{placePoints(obj, welding.kept, r.plane, r), welding.kept, {}};
  ReadResult built = unwritable(obj, mesh);
  if (built.ok) built = cutFaces(obj, welding.pointOf, mesh);
  if (built.ok) built = placeWalls(obj, welding.pointOf, mesh, r);
  if (!built.ok) return built;
  measure(mesh, r);
  r.worldText = worldTextOf(mesh);
  return built;
}

} // namespace

ObjImport importObj(const std::string& bytes, const ObjImportOptions& options) {
  ObjImport result;
  ObjFile obj;
  result.outcome = readObj(bytes, obj);
  if (!result.outcome.ok) return result;
  result.faces = static_cast<int>(obj.faces.size());
  result.freeForm = obj.freeForm;
  result.outcome = buildFloor(obj, options, result);
  // A refused import may still hold counts, a plane or a fit from the stages that ran, so outcome
  // is what to go by.
  if (!result.outcome.ok) result.worldText.clear();
  return result;
}

std::string objRefusal(const std::string& name, const ObjImport& result) {
  return describeReadError(name.c_str(), result.outcome);
}
