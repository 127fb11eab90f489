// What trimaze-tool check finds in the world the explorer holds, in the
// tool's own words ("NAME:7: warning: ..."), and the triangles they are
// about, so that the map can mark them. Until the first edit that is the
// file as it was read: linking loses what check reports of a file (its own
// wall flags where two sides disagree, its lines); after an edit, the file
// Save writes.
#pragma once

#include <string>
#include <vector>

#include "explorer/editing/edit_state.h"
#include "world/world.h"

struct WorldFindings {
  std::vector<std::string> lines;     // as the tool prints them
  std::vector<int> triangles;         // each flagged triangle once, in order
  std::vector<std::string> aboutEach; // the findings on triangles[k], joined
};

// Precondition: the world is linked, and is the file edit.asRead was read
// from unless it has been edited. Leaves the tables as they were; when the
// world's file does not read back, one finding says so.
WorldFindings checkHeldWorld(const std::string& name, const EditState& edit);

// The findings as the map marks them: the list, the triangles flagged,
// the findings on each, and those on the one last pressed on.
struct FindingMarks {
  std::vector<std::string> lines;
  std::vector<int> triangles;
  std::vector<std::string> why;
  std::string pointed;
};

void markFindings(FindingMarks& marks, WorldFindings found);

// A press at `at` on a flagged triangle says what was found there.
void notePointed(FindingMarks& marks, Vec2D at);
