// Where the canvas was drawn on, kept as the drawing happens: a screen then
// looks for what a frame changed only where something was drawn since it
// last showed the canvas, instead of comparing every pixel.
//
// A frame puts down a background first (the cleared screen, or the map kept
// from an earlier frame) and draws over it. Putting down the background it
// had last time can change only what was drawn over that background since,
// so that is all it adds; any other background may change anything.
#pragma once

#include <cstdint>

#include "canvas/drawing.h"

// Columns [x0, x1) of one row; none when x0 >= x1.
struct RowReach {
  std::int16_t x0 = screenWidth;
  std::int16_t x1 = 0;
  bool empty() const { return x0 >= x1; }
  void take(long from, long to) { // columns from..to, inclusive
    if (from < x0) x0 = static_cast<std::int16_t>(from);
    if (to >= x1) x1 = static_cast<std::int16_t>(to + 1);
  }
};

// Where each row was drawn on since its background was put down: the one
// record a drawing call adds to.
extern RowReach drawnRows[screenHeight];
// Where else each row may differ from what a screen last showed.
extern RowReach pendingRows[screenHeight];

// Where row y may differ from what a screen last showed: both of the above.
inline RowReach unshownReach(int y) {
  RowReach r = pendingRows[y];
  if (!drawnRows[y].empty()) r.take(drawnRows[y].x0, drawnRows[y].x1 - 1);
  return r;
}

// Columns from..to (inclusive) of row y were drawn. Precondition: all of
// them on the canvas.
inline void noteDrawn(long y, long from, long to) { drawnRows[y].take(from, to); }

// Pixel (x, y) was drawn; the same precondition.
inline void noteDrawnPixel(long x, long y) { noteDrawn(y, x, x); }

// The whole canvas was set to a background: the colour `version` when
// picture is null, else version `version` of a kept picture.
void noteBackground(const void* picture, unsigned long version);

// Anything may have changed (the canvas was written by other means).
void noteAllUnshown();

// A screen has shown all of the canvas; or just row y.
void noteAllShown();
void noteRowShown(int y);
