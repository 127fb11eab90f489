// What a world that the reader accepts may still get wrong for the sweep.
#pragma once

#include <string>
#include <vector>

#include "world/text/reader.h"

struct Finding {
  int line; // the line of the record it is about; 0 when it belongs to no line
  std::string text;
};

// Precondition: the world was just read, with lines, and not yet linked.
// Links it as start-up does (computeNeighbors, correctWalls) and returns
// what breaks the mesh invariants, in the order of the lines.
std::vector<Finding> checkMesh(const WorldLines& lines);

// The findings as trimaze-tool check prints them, for the file shown as
// name: "NAME:LINE: warning: ...", or "NAME: warning: ..." for one on no
// line; "error" in place of "warning" when strict. The tool, the explorer's
// window and its page all list them in these words.
std::vector<std::string> findingLines(const std::string& name, const std::vector<Finding>& findings, bool strict);

// The positions the keys can reach from the start (15 + 2i, 55 + 2j, for
// whole i and j; world/key_lattice.h) that lie inside the mesh (in some
// closed triangle) but in no triangle, so that the view is blank there: on
// an edge or a vertex. Row by row, top to bottom. Precondition: the world
// is linked.
//
// Bounded by the positions visited: at most 2,000,000 / tCount of them,
// each a point location, counted before any is tried; a map with more is
// not searched and tooMany says so.
struct KeyPositions {
  std::vector<Vec2D> inNoTriangle;
  // The map spans more positions than are worth trying (it is far larger
  // than the screen); none were tried.
  bool tooMany = false;
};
KeyPositions keyPositionsInNoTriangle();
