// Sound meshes built to make the sweep work as hard as a world within the
// tables can: for the tests that no guard fires on them and for the
// benchmark of the worst frame. Each is the text of a world file, with
// every triangle counter-clockwise on the screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "world/world.h"

// A maze at the tables' capacity: 9 x 9 cells (100 vertices, 162
// triangles), with rooms.
std::string capacityMaze();

// A fan of `spokes` triangles round `centre` (at most vertexNo - 1 spokes),
// rim walls, spokes open except every `wallEvery`-th (0: none).
std::string fanWorld(int spokes, Vec2D centre, float radius, int wallEvery = 0);

// An open hall of cols x rows cells whose corners are jittered by up to
// `jitter` of a cell, each cell cut along a random diagonal: every vertex
// splits the sweep and every triangle is seen. (cols + 1) (rows + 1) must be
// at most vertexNo.
std::string hallWorld(int cols, int rows, Vec2D origin, float cell, float jitter, std::uint32_t seed);

// A straight corridor of `cells` square cells open end to end, with walls
// along both sides: long paths through many triangles.
std::string corridorWorld(int cells, Vec2D origin, float cell);

// A comb: a long spine with `teeth` thin open slots off one side, seen from
// the spine, so that the view splits at every tooth.
std::string combWorld(int teeth, Vec2D origin, float width, float depth);

// Eyes on a perSide x perSide lattice over the bounding box of the world in
// the tables, off the lattice of whole numbers so that few lie on an edge.
std::vector<Vec2D> latticeEyes(int perSide);

// Eyes three quarters along each wall of the world in the tables, where
// the walls through them are seen almost end-on.
std::vector<Vec2D> eyesAlongWalls();

// `world` padded to the tables' capacity with vertices and triangles far
// from it that no sweep from inside it reaches. Precondition: world ends
// its vertices with a line "-1,-1" and its triangles with a line "-1...".
std::string paddedToCapacity(const std::string& world);

// A world file's text with every vertex coordinate times factor.
std::string scaledWorld(const std::string& world, float factor);

// A world file's text with vertex k (0-based) moved to at.
std::string withVertexAt(const std::string& world, int k, Vec2D at);

// A world file's text with a flat triangle of three new vertices on a line
// at `at`, joined to nothing. Precondition as paddedToCapacity's, and room
// in the tables.
std::string withFlatTriangleAt(const std::string& world, Vec2D at);

// The worst worlds for everything derived from a frame (the truth, the
// comparison, the explorer's picture, the checks), each with the eye that
// makes it work hardest: a broken tangle at capacity, defects far off a
// sound map, coordinates near float's limits, a sound map with a vertex
// dragged across it, and a sound fan seen along a wall. Built from the
// broken tangle the fuzzer found and the demo maze's text.
// Reads the fan into the tables to find its eye: load a world after it.
struct HostileWorld {
  std::string name;
  std::string text;
  Vec2D eye;
};
std::vector<HostileWorld> hostileWorlds(const std::string& brokenTangle, const std::string& demo);
