// The sweep's answer against the truth, for one frame.
#pragma once

#include <vector>

#include "visibility/region.h"

// A wall sample: where it was drawn, and the wall call that drew it.
struct SweptColumn {
  Vec2D at;
  Edge wall;
};

struct Comparison {
  std::vector<int> overfilled;    // filled but not truly visible
  std::vector<int> missed;        // truly visible but not filled
  std::vector<int> unseenColumns; // indexes of columns where the eye cannot see
  int columnsJudged = 0;          // the first columnsJudged columns were judged
  bool complete = true;           // false when maxColumnTests stopped the judging
};

// Each column is tested against the wedges through which its own wall is
// seen, one or two on a sound mesh. A broken mesh can see one wall through
// thousands, so the tests of one comparison are bounded; the columns past
// the bound are not judged, and `complete` says so. A sound frame's most
// (a million columns) stay well within it.
constexpr long maxColumnTests = 1L << 22;

// filled lists the triangles the sweep filled (repeats allowed). A column
// is where the eye can see when it lies on its wall's segment and the eye
// sees that wall in its direction (so that the open segment from the eye to
// it crosses no wall): a column behind another wall, or off its wall's
// segment, is not. Triangles are judged exactly; a column is a rounded
// construction of the sweep, and one within that rounding of its segment
// and of a seen direction counts as seen.
Comparison compareWithTruth(const Visibility& truth, const std::vector<int>& filled,
                            const std::vector<SweptColumn>& columns);

// Whether p lies on wall and the eye sees wall in its direction, as columns
// are judged.
bool seesWallToward(const Visibility& truth, Edge wall, Vec2D p);

// The walls the eye truly sees and no column shows.
struct BareWalls {
  std::vector<Edge> walls; // each once, in the order the truth met them
  bool complete = true;    // false when maxColumnTests stopped the judging: walls
                           // the columns not judged might cover are listed too
};

// Every wall in truth.walls is seen through a wedge of positive angle, so
// some part of it of positive length is visible; it is bare when none of
// the columns drawn by a call on that wall (the same edge of the same
// triangle) lies where the eye sees it, as compareWithTruth judges columns.
// A column off its wall or behind another does not cover it. Bounded as
// compareWithTruth is: a wall already covered takes no more tests.
BareWalls wallsSeenWithoutColumn(const Visibility& truth, const std::vector<SweptColumn>& columns);
