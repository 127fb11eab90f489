// Whether the linked triangles form a sound mesh: the kind of mesh on which
// the sweep provably ends within the world's own size. Broken meshes
// (clockwise, flat or overlapping triangles, edges of three triangles) are
// swept too, but on a tight budget, since nothing bounds their recursion
// but the guards.
#pragma once

#include "world/world.h"

// TRUE when every triangle is strictly counter-clockwise by left() (which is
// how point location and the sweep see it), names three distinct vertices,
// shares each edge with at most one other triangle that runs it the other
// way, and no two triangles overlap. Costs O(tCount^2); see linkedMeshSound.
int meshIsSound();

// meshIsSound() of the world as correctWalls() last linked it.
extern int linkedMeshSound;
