// The steps from an OBJ file's faces and lines to a world's triangles and
// walls, on points already welded and placed in the world's units.
#pragma once

#include <vector>

#include "mesh_io/obj_import.h"

struct FloorTriangle {
  int corner[3]; // points
  int wall[3];   // of the edge from corner k to corner k + 1
  int line;      // of its face
};

struct FloorMesh {
  std::vector<Vec2D> points;   // in the world's units, in the file's order
  std::vector<int> fileVertex; // each point's vertex in the file: the first, where several were welded
  std::vector<FloorTriangle> triangles;
};

// Precondition: pointOf maps each vertex of obj a face names to its point
// (and others to -1). Cuts every face into triangles wound counter-clockwise
// on the screen, as world files have them; refuses a face that names one
// point twice, has no area, or whose outline crosses itself.
ReadResult cutFaces(const ObjFile& obj, const std::vector<int>& pointOf, FloorMesh& mesh);

// Makes every edge of one triangle a wall, and every edge an l element runs
// along, on both sides; refuses an edge of three faces or more, or of two
// that run it the same way (they overlap). Counts the
// walls and notes the stray l elements in report.
ReadResult placeWalls(const ObjFile& obj, const std::vector<int>& pointOf, FloorMesh& mesh, ObjImport& report);
