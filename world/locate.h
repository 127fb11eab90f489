// Which triangle holds a point.
#pragma once

#include "world/world.h"

// The lowest-numbered triangle that strictly contains p, or -1. A point on
// an edge or a vertex belongs to no triangle.
int currentTriangle(Vec2D eye);
