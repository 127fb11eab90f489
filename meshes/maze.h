// Grid mazes as world files: each cell two counter-clockwise triangles,
// carved by a seeded random walk.
#pragma once

#include <cstdint>
#include <string>

#include "world/world.h"

struct MazePlan {
  int cols = 10;
  int rows = 7;
  float cell = 12; // world units per cell side
  Vec2D origin;    // top-left corner; see defaultOrigin
  bool originGiven = false;
  std::uint32_t seed = 1;
  int loops = 0; // extra walls knocked through after carving, for open rooms
};

// The corner that puts (15, 55) strictly inside the upper-right triangle of
// a cell of the first column, and (with the default cell) every position the
// keys can reach from it inside a triangle rather than on an edge.
Vec2D defaultOrigin(const MazePlan& plan);

// Why plan cannot make a valid world within the tables, or "" when it can.
std::string mazeProblem(const MazePlan& plan);

// Precondition: mazeProblem(plan) is "". The world file text.
std::string generateMaze(const MazePlan& plan);
