/*
 * Draws lines, filled polygons and circles into a caller's pixel array by the plainest method,
 * testing or clamping every position to the canvas bounds. The drawing functions touch only the
 * array they are given; canvasDifference alone reads the real canvas, so a test draws each shape
 * on both sides and then asks for the first mismatch.
 */
#include "tests/canvas/reference_raster.h"

#include "canvas/canvas.h"

#include <algorithm>

#include <cstdlib>
#include <sstream>
#include <utility>
#include <vector>

void referenceLine(std::uint8_t (&pixels)[screenHeight][screenWidth], int x1, int y1, int x2, int y2,
                   std::uint8_t color) {
  // Coordinates are widened before subtracting, so that the difference of two far-apart ints does
  // not overflow where long is wider.
  const bool steep = std::labs(static_cast<long>(y2) - y1) > std::labs(static_cast<long>(x2) - x1);
  // The walk always runs upwards along its longer axis, so a line covers the same pixels whichever
  // end is given first: (5, 0)-(0, 2) is walked from (0, 2).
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
    // Both tests use the error from before the step, so one pass may move in x and in y, which is
    // a diagonal step.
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

namespace {

// Needs den > 0. Division truncates towards zero, so a negative inexact quotient is lowered by
// one: -7 / 2 gives -3, then -4.
long long floorDiv(long long num, long long den) { return num / den - ((num % den != 0) && (num < 0)); }
long long ceilDiv(long long num, long long den) { return -floorDiv(-num, den); }

// The crossing's x is num / den exactly; at is its rounded value and serves only for sorting.
struct Crossing {
  long long num, den;
  double at;
};

} // namespace

void referenceFill(std::uint8_t (&pixels)[screenHeight][screenWidth], int count, const int* xy, std::uint8_t color) {
  long top = xy[1], bottom = xy[1];
  for (int k = 1; k < count; k++) {
    top = std::min(top, static_cast<long>(xy[2 * k + 1]));
    bottom = std::max(bottom, static_cast<long>(xy[2 * k + 1]));
  }
  for (long y = std::max(top, 0L); y <= std::min(bottom, static_cast<long>(screenHeight - 1)); y++) {
    std::vector<Crossing> xs;
    for (int k = 0; k < count; k++) {
      const int j = (k + 1) % count;
      long long xa = xy[2 * k], ya = xy[2 * k + 1], xb = xy[2 * j], yb = xy[2 * j + 1];
      if (ya == yb) continue;
      if (ya > yb) std::swap(xa, xb), std::swap(ya, yb);
      // A row belongs to an edge's upper end but not its lower one, so a corner where two edges
      // continue downwards counts once and crossings come in pairs.
      if (y < ya || y >= yb) continue;
      const long long den = yb - ya, num = xa * den + (y - ya) * (xb - xa);
      xs.push_back({num, den, static_cast<double>(num) / static_cast<double>(den)});
    }
    std::sort(xs.begin(), xs.end(), [](const Crossing& a, const Crossing& b) { return a.at < b.at; });
    for (size_t k = 0; k + 1 < xs.size(); k += 2) {
      // Rounding inwards keeps only pixel centres within the span: crossings at 1.5 and 4.5 fill
      // columns 2 to 4.
      const long long from = std::max(ceilDiv(xs[k].num, xs[k].den), 0LL);
      const long long to = std::min(floorDiv(xs[k + 1].num, xs[k + 1].den), static_cast<long long>(screenWidth - 1));
      for (long long x = from; x <= to; x++) pixels[y][x] = color;
    }
  }
}

void referenceCircle(std::uint8_t (&pixels)[screenHeight][screenWidth], int x, int y, int radius, std::uint8_t color) {
  // For radius 2, d starts at -1 and the walk visits (0, 2) and (1, 2), whose reflections make 12
  // distinct pixels.
  long px = 0, py = radius, d = 1 - radius;
  while (px <= py) {
    const long ox[8] = {px, -px, px, -px, py, -py, py, -py};
    const long oy[8] = {py, py, -py, -py, px, px, -px, -px};
    for (int k = 0; k < 8; k++) {
      const long cx = x + ox[k], cy = y + oy[k];
      if (cx >= 0 && cy >= 0 && cx < screenWidth && cy < screenHeight) pixels[cy][cx] = color;
    }
    if (d < 0) {
      d += 2 * px + 3;
    } else {
      d += 2 * (px - py) + 5;
      py--;
    }
    px++;
  }
}

std::string canvasDifference(const std::uint8_t (&expected)[screenHeight][screenWidth]) {
  for (int y = 0; y < screenHeight; y++)
    for (int x = 0; x < screenWidth; x++)
      if (canvas[y][x] != expected[y][x]) {
        std::ostringstream s;
        s << "pixel (" << x << ", " << y << ") holds " << int(canvas[y][x]) << ", expected " << int(expected[y][x]);
        return s.str();
      }
  return "";
}
