// Where the canvas was drawn on, kept as the drawing happens: a screen then
// looks for what a frame changed only where something was drawn since it
// last showed the canvas, instead of comparing every pixel.
//
// A frame puts down a background first (the cleared screen, or the map kept
// from an earlier frame) and draws over it. Putting down the background it
// had last time can change only what was drawn over that background since,
// so that is all it adds; any other background may change anything.
//
// The record is kept per span a drawing call writes, or per call: a fill
// notes each row's run, a steep line its rows and columns at once.
#pragma once

#include <algorithm>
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

// The reach of every row, its first columns and its ends kept apart, so
// that taking a run of rows at once is a few vector instructions. A row
// none of whose columns were taken holds (screenWidth, 0), which taking
// the union with leaves any other reach as it is.
struct RowReaches {
  std::int16_t x0[screenHeight];
  std::int16_t x1[screenHeight];
  RowReach at(int y) const { return {x0[y], x1[y]}; }
  void take(int y, long from, long to) {
    x0[y] = std::min(x0[y], static_cast<std::int16_t>(from));
    x1[y] = std::max(x1[y], static_cast<std::int16_t>(to + 1));
  }
};

// Where each row was drawn on since its background was put down: the one
// record a drawing call adds to.
extern RowReaches drawnRows;
// Where else each row may differ from what a screen last showed.
extern RowReaches pendingRows;

// Where row y may differ from what a screen last showed: both of the above.
inline RowReach unshownReach(int y) {
  return {std::min(pendingRows.x0[y], drawnRows.x0[y]), std::max(pendingRows.x1[y], drawnRows.x1[y])};
}

// Columns from..to (inclusive) of row y were drawn. Precondition: all of
// them on the canvas.
inline void noteDrawn(long y, long from, long to) { drawnRows.take(static_cast<int>(y), from, to); }

// Pixel (x, y) was drawn; the same precondition.
inline void noteDrawnPixel(long x, long y) { noteDrawn(y, x, x); }

// Something was drawn within columns from..to of rows top..bottom (all
// inclusive, all on the canvas).
void noteDrawnBox(long top, long bottom, long from, long to);

// Pixels (x0 + k, y0 + k * rowStep) for k in [0, count) were drawn, rowStep
// +1 or -1, all on the canvas.
void noteDrawnDiagonal(long y0, long x0, long count, long rowStep);

// Rows [top, bottom) of the canvas were drawn where reach says.
void noteDrawnRows(int top, int bottom, const RowReaches& reach);

// The whole canvas was set to a background: the colour `version` when
// picture is null, else version `version` of a kept picture.
void noteBackground(const void* picture, unsigned long version);

// Whether version `version` of picture is the background last put down,
// and the canvas has been written only by the drawing calls since: then it
// still holds the picture wherever drawnRows says nothing was drawn.
bool isBackground(const void* picture, unsigned long version);

// Anything may have changed (the canvas was written by other means, which
// whoever wrote it must say with this).
void noteAllUnshown();

// A screen has shown all of the canvas; or just row y.
void noteAllShown();
void noteRowShown(int y);
