/*
 * Walks the whole line pixel by pixel with an integer error term, skipping writes outside the
 * canvas.
 */
#include "tests/reference_line.h"

#include <cstdlib>
#include <utility>

void referenceLine(std::uint8_t (&pixels)[screenHeight][screenWidth], int x1, int y1, int x2, int y2,
                   std::uint8_t color) {
  const bool steep = std::labs(static_cast<long>(y2) - y1) > std::labs(static_cast<long>(x2) - x1);
  // Either endpoint order must give the same pixels: (0,0)-(2,1) passes (1,0), but walked from
  // (2,1) it would pass (1,1).
  if ((steep && y1 > y2) || (!steep && x1 > x2)) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const long dx = std::labs(static_cast<long>(x2) - x1);
  const long dy = std::labs(static_cast<long>(y2) - y1);
  const long sx = x1 < x2 ? 1 : -1;
  const long sy = y1 < y2 ? 1 : -1;
  long x = x1;
  long y = y1;
  long err = dx - dy;
  for (;;) {
    if (x >= 0 && y >= 0 && x < screenWidth && y < screenHeight) pixels[y][x] = color;
    if (x == x2 && y == y2) return;
    // Taken once: both tests must see the error from before either update.
    const long e2 = 2 * err;
    if (e2 > -dy) {
      err -= dy;
      x += sx;
    }
    if (e2 < dx) {
      err += dx;
      y += sy;
    }
  }
}
