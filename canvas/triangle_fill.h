// A triangle filled by walking its edges, row by row, in exact integer
// arithmetic: the same pixels as the general polygon fill (pixel centres
// between the crossings of each row, rows taken half-open), without a
// sort or a division per row.
#pragma once

#include <cstdint>

// Precondition: xy holds three points (x0, y0, x1, y1, x2, y2).
void fillTriangleRows(const int* xy, std::uint8_t color);

// Pixels x0 .. x1 of row y, clipped to the canvas.
void fillCanvasSpan(long y, long x0, long x1, std::uint8_t color);
