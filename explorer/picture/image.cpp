/*
 * Paints on a picture of 32-bit pixels, clipping to its bounds. Rectangles, segments and convex
 * outlines all end in blendPixel, which mixes one colour into one pixel. Convex outlines are first
 * cut into row spans, which are either blended at once or gathered as bits in a mask. Blending a
 * mask afterwards keeps overlapping shapes from building up colour.
 */
#include "explorer/picture/image.h"

#include <algorithm>
#include <cmath>

#include "canvas/canvas.h"

void copyCanvas(Image& image) {
  // Only the area common to canvas and image is copied; the & 15 keeps the palette index within 0
  // to 15.
  for (int y = 0; y < screenHeight && y < image.height; y++)
    for (int x = 0; x < screenWidth && x < image.width; x++)
      image.data()[static_cast<size_t>(y) * image.width + x] = palette[canvas[y][x] & 15];
}

void blendPixel(Image& image, int x, int y, std::uint32_t rgb, int alpha) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
  std::uint32_t& pixel = image.data()[static_cast<size_t>(y) * image.width + x];
  std::uint32_t mixed = 0;
  // Each 8-bit channel is mixed on its own, and the top byte comes out 0. The 127 rounds to
  // nearest: 100 under 200 at alpha 128 is (12700 + 25600 + 127) / 255 = 150. Alpha must lie in 0
  // to 255, or a channel could spill into the next.
  for (int shift = 0; shift <= 16; shift += 8) {
    const int under = static_cast<int>((pixel >> shift) & 255), over = static_cast<int>((rgb >> shift) & 255);
    mixed |= static_cast<std::uint32_t>((under * (255 - alpha) + over * alpha + 127) / 255) << shift;
  }
  pixel = mixed;
}

void fillRect(Image& image, int x, int y, int w, int h, std::uint32_t rgb, int alpha) {
  for (int row = std::max(0, y); row < std::min(image.height, y + h); row++)
    for (int col = std::max(0, x); col < std::min(image.width, x + w); col++) blendPixel(image, col, row, rgb, alpha);
}

void drawSegment(Image& image, double x0, double y0, double x1, double y1, std::uint32_t rgb, int thickness) {
  // Clip to a margin around the picture first, so far-off ends cost nothing.
  const double limit = 4.0 * std::max(image.width, image.height);
  const double length = std::hypot(x1 - x0, y1 - y0);
  if (!std::isfinite(length)) return;
  double from = 0, to = 1;
  const double d[2] = {x1 - x0, y1 - y0}, p[2] = {x0, y0};
  for (int axis = 0; axis < 2; axis++) {
    // With no movement along this axis there is nothing to divide by: the segment is either wholly
    // within the margin or wholly outside it.
    if (d[axis] == 0) {
      if (p[axis] < -limit || p[axis] > limit) return;
      continue;
    }
    // These are the fractions of the segment at which it enters and leaves the margin. With a
    // limit of 3200, x running from 0 to 6400 gives -0.5 and 0.5, so only the first half is kept.
    double a = (-limit - p[axis]) / d[axis], b = (limit - p[axis]) / d[axis];
    if (a > b) std::swap(a, b);
    from = std::max(from, a), to = std::min(to, b);
  }
  if (from > to) return;
  // The added 1 keeps steps above zero for the division below, and each step is at most a pixel
  // long, so the line has no gaps.
  const int steps = static_cast<int>(std::ceil(length * (to - from))) + 1;
  // An even thickness puts its spare pixel to the right and below: 3 covers -1 to 1, while 4
  // covers -1 to 2.
  const int reach = (thickness - 1) / 2, extra = (thickness - 1) % 2;
  for (int k = 0; k <= steps; k++) {
    const double s = from + (to - from) * k / steps;
    const int x = static_cast<int>(std::floor(x0 + s * d[0])), y = static_cast<int>(std::floor(y0 + s * d[1]));
    for (int dy = -reach; dy <= reach + extra; dy++)
      for (int dx = -reach; dx <= reach + extra; dx++) blendPixel(image, x + dx, y + dy, rgb, 255);
  }
}

namespace {

// A pixel index from a position: clamped to -1 .. limit while still a
// double, since a far-off or not-a-number coordinate is no int.
int clampedPixel(double x, int limit) {
  if (!(x > -1)) return -1; // below, or not a number
  return x < limit ? static_cast<int>(x) : limit;
}

// The pixels of each row whose centres lie inside the convex outline:
// span(y, x0, x1), inclusive, clipped to width x height.
template <class Span> void convexSpans(const std::vector<OutlinePoint>& outline, int width, int height, Span span) {
  if (outline.size() < 3) return;
  const auto [high, low] =
      std::minmax_element(outline.begin(), outline.end(), [](OutlinePoint a, OutlinePoint b) { return a.y < b.y; });
  // Rows count by their centres, at y + 0.5: an outline from 2.3 to 5.6 covers rows 2 to 5.
  const int y0 = std::max(0, clampedPixel(std::ceil(high->y - 0.5), height));
  const int y1 = std::min(height - 1, clampedPixel(std::floor(low->y - 0.5), height));
  for (int y = y0; y <= y1; y++) {
    // The row's span: where the pixel centres' line crosses the outline.
    const double cy = y + 0.5;
    // These starting values form an empty span, so a row that no side crosses is skipped.
    double from = width, to = -1;
    for (size_t i = 0; i < outline.size(); i++) {
      const OutlinePoint a = outline[i], b = outline[(i + 1) % outline.size()];
      // Counting an end at exactly cy as above keeps a corner on the line from being missed, and
      // skipping level sides keeps the division below from being by zero.
      if ((a.y <= cy) == (b.y <= cy)) continue;
      const double x = a.x + (cy - a.y) * (b.x - a.x) / (b.y - a.y);
      from = std::min(from, x), to = std::max(to, x);
    }
    const int x0 = std::max(0, clampedPixel(std::ceil(from - 0.5), width));
    const int x1 = std::min(width - 1, clampedPixel(std::floor(to - 0.5), width));
    if (x0 <= x1) span(y, x0, x1);
  }
}

} // namespace

void fillConvex(Image& image, const std::vector<OutlinePoint>& outline, std::uint32_t rgb, int alpha) {
  convexSpans(outline, image.width, image.height, [&](int y, int x0, int x1) {
    for (int x = x0; x <= x1; x++) blendPixel(image, x, y, rgb, alpha);
  });
}

namespace {

// Marks pixels x0 .. x1 (inclusive, on the mask) of row y.
void markSpan(Mask& mask, int y, int x0, int x1) {
  std::uint64_t* row = mask.words.data() + static_cast<size_t>(y) * mask.rowWords;
  const int first = x0 / 64, last = x1 / 64;
  // The first mask has the bits from x0 up, the second those up to x1. For 3 to 66 that is bits 3
  // to 63 of word 0 and bits 0 to 2 of word 1. Within a single word both limits apply, hence the &
  // below.
  const std::uint64_t from = ~std::uint64_t{0} << (x0 % 64), to = ~std::uint64_t{0} >> (63 - x1 % 64);
  if (first == last) {
    row[first] |= from & to;
    return;
  }
  row[first] |= from;
  std::fill(row + first + 1, row + last, ~std::uint64_t{0});
  row[last] |= to;
}

} // namespace

void markConvex(Mask& mask, const std::vector<OutlinePoint>& outline) {
  convexSpans(outline, mask.width, mask.height, [&](int y, int x0, int x1) { markSpan(mask, y, x0, x1); });
}

// markSpan checks no bounds, so a pixel off the mask must be dropped here.
void markPixel(Mask& mask, int x, int y) {
  if (x >= 0 && y >= 0 && x < mask.width && y < mask.height) markSpan(mask, y, x, x);
}

void blendMask(Image& image, const Mask& mask, std::uint32_t rgb, int alpha) {
  eachMarked(mask, [&](int x, int y) { blendPixel(image, x, y, rgb, alpha); }); // blendPixel clips to the image
}
