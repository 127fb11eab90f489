// Whether the linked triangles form a sound mesh: the kind of mesh on which
// the sweep provably ends within the world's own size. Broken meshes
// (clockwise, flat or overlapping triangles, edges of three triangles) are
// swept too, but on a tight budget, since nothing bounds their recursion
// but the guards.
#pragma once

#include <utility>
#include <vector>

#include "world/topology.h"
#include "world/world.h"

// TRUE when every triangle is strictly counter-clockwise by left() (which is
// how point location and the sweep see it), names three distinct vertices,
// shares each edge with at most one other triangle that runs it the other
// way, and no two triangles overlap. Costs O(tCount^2); see linkedMeshSound.
// Sets soundAround as findUnsoundness does.
int meshIsSound();

// meshIsSound() of the world as correctWalls() last linked it.
extern int linkedMeshSound;

// TRUE when each edge of triangle i is shared with at most one other
// triangle, and that one runs it the other way round. A triangle counts
// for an edge only if it is the first edge of its own that i also has.
// Precondition: edges indexes the tables as they are.
int edgesPairUp(int i, const EdgeTriangles& edges);

// TRUE when triangles a and b overlap: neither has an edge with every
// corner of the other on its line or on its outer side, in double.
int trianglesOverlap(int a, int b);

// Every pair a < b of triangles 0 .. tCount - 1 that overlap, in no set
// order. The pairs a box round a group of triangles shows apart are not
// tried one by one.
std::vector<std::pair<int, int>> overlappingPairs();

// Per triangle, as correctWalls() last linked the world: whether the part of
// the mesh a sweep starting in it can reach is sound. That part is the
// triangle's piece of the mesh joined through open, linked edges (either way
// round, which holds every path the sweep can take); a defect elsewhere, a
// flat triangle off the map, say, cannot reach its frames. The same tests
// as meshIsSound(), overlaps counted only within one piece.
extern char soundAround[triangleNo];

// The largest size of a coordinate of any triangle's corner, as soundAround
// was last set (infinite before it ever was): with the eye's, it bounds
// every difference an orientation test of the sound sweep takes, so that
// one error bound serves a whole sweep (visibility/orientation_filter.h).
extern float cornerReach;

// The triangles that break soundness where they are: not strictly
// counter-clockwise, an edge paired badly, or overlapping another triangle
// of their own piece. Ascending; empty on a sound mesh.
struct Unsoundness {
  int broken[triangleNo] = {};
  int brokenCount = 0;
  int reached = 0;                  // triangles an eye can stand in whose sweeps reach one of them
  bool overlapAcrossPieces = false; // two triangles of different pieces overlap
};
Unsoundness findUnsoundness();

// findUnsoundness() of the world as correctWalls() last linked it, kept so
// that what linking found need not be searched for again.
extern Unsoundness linkedUnsoundness;

// TRUE when found names nothing: the mesh is sound.
int isSound(const Unsoundness& found);
