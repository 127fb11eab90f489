// What the window sends of a frame, and what bench/present_replay.cpp
// sends alike: only what changed is converted and sent to the display,
// since the server's copy of a whole window at scale 2 costs more than the
// frame itself.
#pragma once

#include <vector>

#include "canvas/shown_canvas.h"

// Bands of at most 8 rows, cut where 32 columns did not change, follow a
// moving view closely: a view's edges move on both sides of an unchanged
// middle, and skipping the middle halves what a step on the demo sends, in
// about as many requests.
inline std::vector<CanvasRect> partsToSend() { return changedParts(128, 8, 32); }
