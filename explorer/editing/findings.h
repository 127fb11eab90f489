// What trimaze-tool check finds in the world as the explorer now holds it:
// the findings as the tool words them ("line 7: ..."), and the triangles
// they are about, so that the map can mark them.
#pragma once

#include <string>
#include <vector>

#include "world/world.h"

struct WorldFindings {
  std::vector<std::string> lines;
  std::vector<int> triangles;         // each flagged triangle once, in order
  std::vector<std::string> aboutEach; // the findings on triangles[k], joined
};

// Precondition: the world is linked. Reads the world's file back into the
// tables (the same tables again) and checks it; when it does not read back,
// one finding says so.
WorldFindings checkLinkedWorld();

// The findings as the map marks them: the triangles flagged, the findings
// on each, and those on the one last pressed on.
struct FindingMarks {
  std::vector<int> triangles;
  std::vector<std::string> why;
  std::string pointed;
};

void markFindings(FindingMarks& marks, std::vector<int> triangles, std::vector<std::string> why);

// A press at `at` on a flagged triangle says what was found there.
void notePointed(FindingMarks& marks, Vec2D at);
