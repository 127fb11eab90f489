// The report of an import, a line each.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "mesh_io/obj_import.h"
#include "platform/graphics.h"
#include "view/draw.h"
#include "world/text/float_text.h"

namespace {

// The stray line elements named one by one; the rest are counted.
constexpr size_t strayLinesNamed = 5;

// A floor smaller than this across, in world units, is hard to see on the map.
constexpr float smallFloor = 8;

// Zero takes the plural: 0 faces, 1 face, 2 faces.
std::string count(int number, const char* one, const char* many) {
  return std::to_string(number) + " " + (number == 1 ? one : many);
}

// Six significant digits, for reading only: 0.123456789 shows as 0.123457.
std::string number(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", x);
  return text;
}

std::string point(Vec2D p) { return "(" + floatText(p.x) + ", " + floatText(p.y) + ")"; }

// Needs the plane the import settled on, since it names the axes; welding is mentioned only when
// it joined something.
std::string sizeLine(const ObjImport& r) {
  const char across = axisName(worldXAxis(r.plane)), down = axisName(worldYAxis(r.plane));
  std::string line = count(r.vertices, "vertex", "vertices") + " and " + count(r.triangles, "triangle", "triangles") +
                     " from " + count(r.faces, "face", "faces") + ", flat in " + floorPlaneName(r.plane) + " (" +
                     across + " across the map, " + down + " down it)";
  if (r.welded) line += "; " + count(r.welded, "vertex", "vertices") + " welded into earlier ones";
  return line;
}

std::string wallLine(const ObjImport& r) {
  return count(r.boundaryWalls, "wall", "walls") + " on the boundary, " + std::to_string(r.innerWalls) +
         " inside from line elements";
}

// " + 4" or " - 4".
std::string plus(double x) { return (x < 0 ? " - " : " + ") + number(std::fabs(x)); }

// Spells out the sum placePoints does for a fitted point: scale 2 and move (4, -3) in plane xz
// read as x is 2 x + 4 and its y 2 z - 3.
std::string fitLine(const ObjImport& r) {
  const char across = axisName(worldXAxis(r.plane)), down = axisName(worldYAxis(r.plane));
  const std::string s = number(r.fit.scale);
  return "fitted to the map: scaled by " + s + " and moved by (" + number(r.fit.dx) + ", " + number(r.fit.dy) +
         "), so the world's x is " + s + " " + across + plus(r.fit.dx) + " and its y " + s + " " + down +
         plus(r.fit.dy) + ", of the file's " + across + " and " + down;
}

// False for a floor that sticks out of the map and for one too small to see. One long side is
// enough: inside the map, 20 by 3 passes and 5 by 5 does not.
bool onTheMap(const ObjImport& r) {
  // The screen's size divided by sc is the map's size in world units, the units low and high are
  // in.
  const float wide = float(screenWidth) / sc, high = float(screenHeight) / sc;
  const bool inside = r.low.x >= 0 && r.low.y >= 0 && r.high.x <= wide && r.high.y <= high;
  return inside && (r.high.x - r.low.x >= smallFloor || r.high.y - r.low.y >= smallFloor);
}

std::string offMapNote(const ObjImport& r) {
  return "note: the floor spans " + point(r.low) + " to " + point(r.high) + " and the map shows (0, 0) to " +
         point(Vec2D(float(screenWidth) / sc, float(screenHeight) / sc)) + "; --fit scales and moves it onto the map";
}

} // namespace

// Meant for an import that succeeded, as the plane, counts and bounds are complete only then. Size
// and walls come first, then the notes, and last the fit or a note about the map.
std::vector<std::string> importSummary(const std::string& name, const ObjImport& result) {
  const std::string shown = printableName(name);
  std::vector<std::string> lines{shown + ": " + sizeLine(result), shown + ": " + wallLine(result)};
  const size_t stray = result.strayLines.size();
  for (size_t k = 0; k < std::min(stray, strayLinesNamed); k++)
    lines.push_back(shown + ":" + std::to_string(result.strayLines[k]) +
                    ": note: a line element runs where the mesh has no edge, so it makes no wall there");
  // Seven stray elements give five lines of their own and then one that says 2 more line elements
  // run.
  if (stray > strayLinesNamed)
    lines.push_back(
        shown + ": note: " +
        count(static_cast<int>(stray - strayLinesNamed), "more line element runs", "more line elements run") +
        " where the mesh has no edge");
  if (result.freeForm)
    lines.push_back(shown +
                    ": note: " + count(result.freeForm, "free-form curve or surface", "free-form curves or surfaces") +
                    " left out: only polygon faces make a floor");
  // A fitted floor was scaled to the map, so it reports how and is not measured against it.
  if (result.fitted)
    lines.push_back(shown + ": " + fitLine(result));
  else if (!onTheMap(result))
    lines.push_back(shown + ": " + offMapNote(result));
  return lines;
}
