// The pixels behind the screen: one palette index per pixel, row by row.
#pragma once

#include <cstdint>

#include "canvas/drawing.h"

// Written by the drawing calls, which note where (canvas_record.h); code
// that writes it any other way says so with noteAllUnshown().
extern std::uint8_t canvas[screenHeight][screenWidth];

// The standard 16-colour palette as 0xRRGGBB.
extern const std::uint32_t palette[16];

// Colour numbers of the palette.
enum PaletteColor {
  BLACK = 0,
  BLUE = 1,
  GREEN = 2,
  CYAN = 3,
  RED = 4,
  MAGENTA = 5,
  BROWN = 6,
  LIGHTGRAY = 7,
  DARKGRAY = 8,
  LIGHTBLUE = 9,
  LIGHTGREEN = 10,
  LIGHTCYAN = 11,
  LIGHTRED = 12,
  LIGHTMAGENTA = 13,
  YELLOW = 14,
  WHITE = 15
};

// Puts the canvas and the drawing state back as a freshly opened screen has them.
void resetCanvas();

// fillpoly's triangle without the outline it also draws: for a caller that
// outlines the same triangle at once, over every pixel that outline holds.
void fillTriangleInterior(const int* xy);

// The whole canvas at once: a picture of it kept earlier, whose version
// the caller changes whenever the picture's pixels change (see
// canvas_record.h: copying the same version again costs a screen little,
// and costs the copy only what was drawn over it since).
void copyToCanvas(const std::uint8_t (&pixels)[screenHeight][screenWidth], unsigned long version);

// A pixel as the drawing calls take it.
struct CanvasPoint {
  std::int16_t x, y;
};

// circle(x, y, 2) at each of the count points in turn: the same pixels and
// the same count of drawing calls, without a call's cost for each of the
// hundreds of wall samples a frame may draw.
void smallCircles(const CanvasPoint* points, unsigned long count);

// Counts every drawing call, so a backend can tell when there is something
// new to show.
extern unsigned long canvasChanges;

// While nonzero, the drawing calls leave the pixels alone: for timing the
// sweep's own work without the cost of rasterising.
extern int canvasMuted;
