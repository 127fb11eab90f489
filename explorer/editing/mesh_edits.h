// Edits that change the mesh's triangles, on the linked world: a vertex
// added (splitting the edge it lands on and the triangles either side, or
// the triangle it lands in, in three), a vertex deleted (its hole filled
// again when that is simple), a triangle deleted. Each keeps every
// triangle's winding, gives new edges inside the old shape no wall and the
// parts of a split edge its flag, drops vertices no triangle uses any more,
// and links the world again. Each returns "" when done, or why it refused,
// leaving the world as it was.
#pragma once

#include <string>

#include "world/world.h"

// On the edge within reach of p (world units), at the nearest point of it;
// else inside the triangle that holds p.
std::string addVertex(Vec2D p, float reach);

// Precondition: k is a vertex of the linked world.
std::string deleteVertex(int k);

// Precondition: i is a triangle of the linked world.
std::string deleteTriangle(int i);
