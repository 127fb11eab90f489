// The explorer's picture: 0xRRGGBB pixels in a plain array, and the few
// ways its layers draw on it. Everything is clipped to the picture.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "visibility/region.h"

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels; // row by row, unless lent
  // Pixels a screen lends to draw in instead (its own, shown without a
  // copy), width x height row by row; then `pixels` is unused.
  std::uint32_t* lent = nullptr;
  Image(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, 0) {}
  std::uint32_t* data() { return lent ? lent : pixels.data(); }
  const std::uint32_t* data() const { return lent ? lent : pixels.data(); }
  std::uint32_t at(int x, int y) const { return data()[static_cast<std::size_t>(y) * width + x]; }
};

// The 640 x 480 canvas in its palette colours, at the picture's top left.
void copyCanvas(Image& image);

// Mixes rgb into the pixel: alpha 0 leaves it, 255 replaces it.
void blendPixel(Image& image, int x, int y, std::uint32_t rgb, int alpha);

void fillRect(Image& image, int x, int y, int w, int h, std::uint32_t rgb, int alpha = 255);

// A segment between pixel positions, `thickness` pixels wide (1 to 3).
void drawSegment(Image& image, double x0, double y0, double x1, double y1, std::uint32_t rgb, int thickness = 1);

// A convex polygon in pixel positions: every pixel whose centre is inside.
// Any coordinates, however far off, not-a-number included.
void fillConvex(Image& image, const std::vector<OutlinePoint>& outline, std::uint32_t rgb, int alpha);

// The pixels a layer covers, a bit each (a byte each would be 8 times the
// memory, for masks that are mostly empty). A layer of many overlapping
// shapes is marked here and blended once, so that its cost is one blend a
// pixel however many shapes cover it.
struct Mask {
  int width = 0;
  int height = 0;
  int rowWords = 0;                 // each row starts at a whole word
  std::vector<std::uint64_t> words; // row by row; pixel x of a row is bit x % 64 of its word x / 64
  Mask(int w, int h) : width(w), height(h), rowWords((w + 63) / 64), words(static_cast<std::size_t>(rowWords) * h, 0) {}
  // Precondition: (x, y) is on the mask.
  bool marked(int x, int y) const {
    return (words[static_cast<std::size_t>(y) * rowWords + static_cast<std::size_t>(x) / 64] >> (x % 64)) & 1;
  }
};

// visit(x, y) at every marked pixel, row by row.
template <class Visit> void eachMarked(const Mask& mask, Visit visit) {
  for (int y = 0; y < mask.height; y++)
    for (int k = 0; k < mask.rowWords; k++)
      for (std::uint64_t word = mask.words[static_cast<std::size_t>(y) * mask.rowWords + k]; word; word &= word - 1)
        visit(k * 64 + std::countr_zero(word), y);
}

// The pixels fillConvex would fill.
void markConvex(Mask& mask, const std::vector<OutlinePoint>& outline);

void markPixel(Mask& mask, int x, int y); // nothing outside the mask

// blendPixel at every marked pixel.
void blendMask(Image& image, const Mask& mask, std::uint32_t rgb, int alpha);
