// The explorer's update as a key makes it, with the truth on: the eye
// placed (its frame swept, recorded and set against the truth) and the
// whole picture composed.
#pragma once

#include "world/world.h"

// The median of `times` (at least 1) updates at `at`, in milliseconds.
// Precondition: the world is linked and the screen open.
double explorerUpdateMs(Vec2D at, long times);
