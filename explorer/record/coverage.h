// The sweep against the truth at every eye the keys can reach: the lattice
// of odd whole-number positions (15 + 2i, 55 + 2j) inside the mesh.
#pragma once

#include <cstddef>
#include <vector>

#include "world/world.h"

// How the sweep fared at one eye.
struct EyeOutcome {
  Vec2D eye;
  int triangle = -1;  // the program's triangle for the eye, -1 for none
  int missed = 0;     // truly visible triangles not filled
  int overfilled = 0; // filled triangles not truly visible
  int unseenColumns = 0;
  int bareWalls = 0;      // walls the eye sees on which no column lands where it sees them
  int worstTriangle = -1; // the missed triangle seen through the widest angle
  double worstDegrees = 0;
};

struct CoverageReport {
  int eyes = 0;
  int inNoTriangle = 0;
  int missed = 0; // eyes in a triangle with at least one miss
  int overfilled = 0;
  int unseenColumns = 0;
  int bareWalls = 0; // eyes with a wall seen without a column
  EyeOutcome worst;  // worst.worstTriangle is -1 when nothing was missed
  std::vector<EyeOutcome> outcomes;
};

// The lattice positions in some closed triangle, row by row, top to bottom.
// Empty, with tooMany set, when there are more than limit of them.
std::vector<Vec2D> keyLatticeInMesh(long limit, bool& tooMany);

// Sweeps (muted: no pixel changes) and compares at one eye. Precondition: the
// world is linked and the screen is open.
EyeOutcome judgeEye(Vec2D eyeAt);

// Whether judgeEye would find a miss, without judging each column: the
// sweep's fills against the truth. A sweep that draws more than mostColumns
// columns counts as no miss. Precondition as judgeEye's.
bool sweepMisses(Vec2D eyeAt, long mostColumns);

// judgeEye at each eye, and the totals; progress(k), when given, after
// each k-th eye. Each eye's work is bounded as its sweep, its truth
// (visibility/region.h) and the comparison (visibility/compare.h) are.
using CoverageProgress = void (*)(void* context, std::size_t eyesDone, std::size_t eyes);
CoverageReport coverEyes(const std::vector<Vec2D>& eyes, CoverageProgress progress = nullptr, void* context = nullptr);
