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

// Bands of rows that changed since they were last shown, each narrowed to
// the columns that changed in it and at most bandRows tall, at most
// mostParts of them (the last band takes in every change below it); all of
// it counts as shown from now on.
std::vector<CanvasRect> changedParts(int mostParts, int bandRows);
