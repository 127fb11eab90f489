// The sound sweep against the designed one, per call: each sweeps the same
// eyes in the same order, once each a round (no pixels drawn), rounds
// alternating so that neither gets a warmer machine. Where the designed
// sweep misses, the sound one makes the calls it skipped, so the time of
// each is divided by its calls, counted in a pass of their own.
#pragma once

#include <vector>

#include "world/world.h"

struct SoundAgainstDesigned {
  double perCall = 0;                  // the median round's time ratio over the call ratio
  double callRatio = 0;                // the sound sweep's calls over the designed one's
  double median = 0, min = 0, max = 0; // the rounds' time ratios
};

// Precondition: the world is linked, the screen open, rounds >= 1 and some
// eye lies in a triangle. Leaves the designed sweep chosen and the eye
// where it was.
SoundAgainstDesigned soundAgainstDesigned(const std::vector<Vec2D>& eyes, int rounds);

// The key positions in the mesh (explorer/record/coverage.h), every k-th
// of them where there are more than `most` (at least 1), so that the
// figure stays quick on a world scaled up; empty when there are too many
// to count at all.
std::vector<Vec2D> keyPositionsUpTo(long most);
