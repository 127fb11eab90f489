// What a world that the reader accepts may still get wrong for the sweep.
#pragma once

#include <string>
#include <vector>

#include "world/reader.h"

struct Finding {
  int line; // the line of the record it is about; 0 when it belongs to no line
  std::string text;
};

// Precondition: the world was just read, with lines, and not yet linked.
// Links it as start-up does (computeNeighbors, correctWalls) and returns
// what breaks the mesh invariants, in the order of the lines.
std::vector<Finding> checkMesh(const WorldLines& lines);
