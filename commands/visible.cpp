// visible: the region the eye truly sees, as numbers.
#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "tool_words/tool.h"
#include "visibility/region.h"
#include "visibility/visible_parts.h"

namespace {

const Option visibleOptions[] = {
    {.name = "--eye", .value = "X,Y", .help = "the eye", .required = true},
    {.name = "--json",
     .help =
         "print {\"format\": \"trimaze-visible 1\", \"eye\": [x, y], \"triangle\": t, \"triangles_at_eye\": [t, "
         "...], \"complete\": true, \"pieces\": [{\"triangle\": t, \"polygon\": [[x, y], ...]}, ...], \"area\": a}: "
         "triangle is the lowest of the triangles that hold the eye; a triangle seen in separate parts has a piece "
         "for each; complete is false when a broken mesh stopped the search at its budget"},
};

// The shortest text that reads back as the same double.
std::string number(double x) {
  // to_chars without a precision writes at most 24 characters for a double, so 32 are enough and
  // the error code needn't be looked at. It adds no terminating zero, which is why the string is
  // built from result.ptr.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
  return std::string(buffer, result.ptr);
}

// For corners, which are computed in double. The eye is a pair of floats and goes through
// jsonNumber instead.
std::string pointJson(double x, double y) { return "[" + number(x) + ", " + number(y) + "]"; }

std::string listJson(const std::vector<int>& values) {
  std::string text = "[";
  for (size_t k = 0; k < values.size(); k++) text += (k ? ", " : "") + std::to_string(values[k]);
  return text + "]";
}

// Sums over pieces, not triangles, so a triangle seen in two parts adds both. The JSON and the
// text take their total from here.
double totalArea(const std::vector<PartPolygon>& parts) {
  double area = 0;
  for (const PartPolygon& part : parts) area += polygonArea(part.polygon);
  return area;
}

// Reads startTriangles[0] unchecked, so the list must not be empty; visibleCommand throws before
// printing when the eye is in no triangle. The pieces are printed one at a time, each with its own
// polygon text, and the area closes the object.
void printJson(const Visibility& truth, const std::vector<PartPolygon>& parts) {
  std::printf("{%s, \"eye\": [%s, %s], \"triangle\": %d, \"triangles_at_eye\": %s, "
              "\"complete\": %s,\n \"pieces\": [",
              jsonFormat("visible", 1).c_str(), jsonNumber(truth.eye.x).c_str(), jsonNumber(truth.eye.y).c_str(),
              truth.startTriangles[0], listJson(truth.startTriangles).c_str(), truth.complete ? "true" : "false");
  for (size_t k = 0; k < parts.size(); k++) {
    std::string polygon;
    for (const OutlinePoint p : parts[k].polygon) polygon += (polygon.empty() ? "" : ", ") + pointJson(p.x, p.y);
    std::printf("%s\n  {\"triangle\": %d, \"polygon\": [%s]}", k ? "," : "", parts[k].triangle, polygon.c_str());
  }
  std::printf("\n ], \"area\": %s}\n", number(totalArea(parts)).c_str());
}

void printText(const Visibility& truth, const std::vector<PartPolygon>& parts, const std::string& shown) {
  int triangles = 0;
  // visible holds one flag for each triangle, so this counts triangles, while parts.size() counts
  // pieces. A triangle seen through two gaps is one of the former and two of the latter.
  for (const char seen : truth.visible) triangles += seen != 0;
  std::printf("%s: from (%s, %s) the eye sees %d %s in %zu %s, area %.6g\n", shown.c_str(),
              jsonNumber(truth.eye.x).c_str(), jsonNumber(truth.eye.y).c_str(), triangles,
              triangles == 1 ? "triangle" : "triangles", parts.size(), parts.size() == 1 ? "piece" : "pieces",
              totalArea(parts));
  // The empty list is ruled out by visibleCommand, so the other branch means two or more
  // triangles: the eye is on something they share.
  if (truth.startTriangles.size() == 1) {
    std::printf("  the eye is in triangle %d\n", truth.startTriangles[0]);
  } else {
    std::string list;
    for (const int i : truth.startTriangles) list += (list.empty() ? "" : ", ") + std::to_string(i);
    std::printf("  the eye is on the edge or corner of triangles %s\n", list.c_str());
  }
  if (!truth.complete)
    std::printf("  the mesh is broken here and the search stopped at its budget: there may be more\n");
  for (const PartPolygon& part : parts) {
    std::string corners;
    for (const OutlinePoint p : part.polygon) {
      char point[64];
      // Two numbers at six significant digits take at most 13 characters each, as in
      // -1.23457e-308, so with the brackets and the comma a corner stays well within 64. These are
      // rounded for reading; the JSON gives corners that read back exactly.
      std::snprintf(point, sizeof point, " (%.6g, %.6g)", p.x, p.y);
      corners += point;
    }
    std::printf("  triangle %d:%s; area %.6g\n", part.triangle, corners.c_str(), polygonArea(part.polygon));
  }
}

} // namespace

const Command visibleCommandLine = {
    .name = "trimaze-tool visible",
    .summary = "print the region the eye truly sees, as polygons and its area",
    .operands = "[FILE]",
    .options = visibleOptions,
    .conflicts = {},
    .about = "Prints the region the eye at X,Y sees in FILE (default world.txt, - for standard\n"
             "input), decided exactly: for each triangle it sees, the part it sees of it, as\n"
             "convex polygons listed counter-clockwise on the screen (y grows downward), the way\n"
             "the world's triangles are listed; and their total area. A point is seen when the\n"
             "open segment from the eye to it crosses no wall. An eye on an edge or a vertex\n"
             "stands in every triangle around it; an eye in none sees nothing, and that is an\n"
             "error. Corners where the region is cut are rounded to double.\n",
    .epilogue = "exit status: 0 printed; 1 for a world the program refuses or an eye in no\n"
                "triangle; 2 for wrong usage\n",
};

int visibleCommand(const Arguments& args) {
  // The eye is parsed before the world is loaded, so a malformed --eye is reported without reading
  // the file or standard input.
  const Vec2D at = parsePoint(args.get("--eye", ""), "--eye");
  const std::string path = worldPath(args);
  loadWorldFile(path);
  // Only the eye is passed: the walls and triangles come from the world just loaded into shared
  // state, so the load can't come later.
  const Visibility truth = computeVisibility(at);
  // An eye outside the mesh is an error and not an empty result, and the printers count on this
  // check, since both look at the first of these triangles or list them.
  if (truth.startTriangles.empty())
    throw ToolError{shownName(path) + ": the eye at (" + jsonNumber(at.x) + ", " + jsonNumber(at.y) +
                    ") is in no triangle, so it sees nothing"};
  // Cut into polygons once, so both forms of output describe the same pieces in the same order.
  const std::vector<PartPolygon> parts = partPolygons(truth);
  if (args.has("--json"))
    printJson(truth, parts);
  else
    printText(truth, parts, shownName(path));
  return 0;
}
