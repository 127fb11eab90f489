// An OBJ floor as a world: the bytes of an OBJ file in, the world file's
// text out, or one refusal. The world's tables are not touched, so a
// program may import while a world is open.
//
// Faces become triangles (a convex polygon by a fan, any other by ear
// clipping), all wound counter-clockwise on the screen. The mesh's boundary
// edges are walls, and so is every edge an l element runs along, on both of
// its triangles. Vertices within the weld distance of an earlier one become
// that one; vertices no face uses are dropped and the rest keep the file's
// order, as faces do.
#pragma once

#include <string>
#include <vector>

#include "mesh_io/floor_plane.h"

// Vertices this close (in the file's units, in the floor's plane) are one.
// A negative distance welds nothing, not even two vertices at one place.
constexpr double defaultWeld = 1e-5;

struct ObjImportOptions {
  FloorPlane plane = FloorPlane::automatic;
  bool fit = false; // scale and move the floor into the map's area
  double weld = defaultWeld;
};

// world = scale * file + (dx, dy), on the plane's two axes.
struct FloorFit {
  double scale = 1;
  double dx = 0;
  double dy = 0;
};

struct ObjImport {
  ReadResult outcome{FALSE, 0, ""}; // ok, or the refusal: its line (0: the file as a whole) and message
  std::string worldText;            // when ok
  // What was made, for the report.
  FloorPlane plane = FloorPlane::automatic;
  int faces = 0;
  int vertices = 0;
  int triangles = 0;
  int welded = 0; // vertices merged into an earlier one
  int boundaryWalls = 0;
  int innerWalls = 0;          // edges between two triangles walled by an l element
  std::vector<int> strayLines; // lines of l elements with a piece along no edge of the mesh
  int freeForm = 0;            // curves and surfaces left out
  bool fitted = false;
  FloorFit fit;
  Vec2D low, high; // the corners of the world's bounding box
};

ObjImport importObj(const std::string& bytes, const ObjImportOptions& options);

// The refusal as one line, "name:line: message".
std::string objRefusal(const std::string& name, const ObjImport& result);

// What the import made, a line each: the size, the walls, the fit, and
// notes on what a person may not expect. Precondition: result.outcome.ok.
std::vector<std::string> importSummary(const std::string& name, const ObjImport& result);
