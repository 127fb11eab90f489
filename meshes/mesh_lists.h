// A world as plain lists, to cut and reshape freely and put back in the
// tables: the shrinker's material. Wall flags are kept as the tables held
// them; linking turns every edge left without a neighbour into a wall.
#pragma once

#include <array>
#include <vector>

#include "world/world.h"

struct MeshLists {
  std::vector<Vec2D> vertices;
  std::vector<std::array<int, 6>> triangles; // three vertices, then three wall flags
};

// The world in the tables, with its flags as linking left them.
MeshLists meshInTables();

// Puts m in the tables and links it, as start-up links a world it read;
// false, leaving the tables alone, for a mesh with no triangle or more
// than the tables hold.
bool loadMesh(const MeshLists& m);

// m without the triangles marked in drop (one mark a triangle).
MeshLists withoutTriangles(const MeshLists& m, const std::vector<char>& drop);

// m without the vertices no triangle uses, the rest renumbered in order.
MeshLists withoutUnusedVertices(const MeshLists& m);

// m with vertex gone merged into vertex kept: its triangles use kept, those
// that held both go, and gone itself goes. Precondition: kept != gone.
MeshLists withVerticesMerged(const MeshLists& m, int kept, int gone);
