// The canvas as a screen last showed it, to find what a frame changed: a
// screen that converts and sends only that is spared the rest, which on a
// frame that moves the eye is most of the canvas.
#pragma once

#include <vector>

// Part of the canvas: columns [x0, x1) of rows [y0, y1).
struct CanvasRect {
  int x0, y0, x1, y1;
};

// The whole canvas counts as shown from now on.
void markCanvasShown();

// What changed since it was last shown, found only where the canvas
// recorded drawing (canvas_record.h), as rectangles: bands of touching
// changed rows at most bandRows tall, each cut into the runs of columns
// that changed in it, split wherever at least gapColumns columns in a row
// did not. At most mostParts of them (at least 1): the last takes in every
// change after it. All of it counts as shown from now on.
std::vector<CanvasRect> changedParts(int mostParts, int bandRows, int gapColumns);
