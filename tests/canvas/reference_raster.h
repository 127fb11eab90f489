// The straightforward rasteriser the canvas had before it walked edges and
// clipped first: every step of Bresenham's walk with each pixel checked,
// and a scanline fill that sorts exact crossings row by row. Kept as the
// oracle that the canvas must match byte for byte.
#pragma once

#include <cstdint>
#include <string>

#include "canvas/drawing.h"

void referenceLine(std::uint8_t (&pixels)[screenHeight][screenWidth], int x1, int y1, int x2, int y2,
                   std::uint8_t color);

// Fills the polygon of `count` points as the canvas does (pixel centres
// between pairs of crossings, rows half-open), without its outline.
void referenceFill(std::uint8_t (&pixels)[screenHeight][screenWidth], int count, const int* xy, std::uint8_t color);

// The midpoint circle of that radius, each pixel checked against the canvas.
void referenceCircle(std::uint8_t (&pixels)[screenHeight][screenWidth], int x, int y, int radius, std::uint8_t color);

// The first pixel where the canvas differs from the oracle's pixels, as
// "pixel (x, y) holds a, expected b", or "" when they agree.
std::string canvasDifference(const std::uint8_t (&expected)[screenHeight][screenWidth]);
