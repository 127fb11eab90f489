#include <algorithm>

#include "formats/gif.h"

GifBox changedBox(const GifFrame& before, const GifFrame& after, int width, int height) {
  int left = width, right = -1, top = height, bottom = -1;
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++)
      if (before[static_cast<size_t>(y) * width + x] != after[static_cast<size_t>(y) * width + x])
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
  if (right < 0) return {0, 0, 1, 1};
  return {left, top, right - left + 1, bottom - top + 1};
}

int gifPaletteBits(std::size_t count) {
  int bits = 1;
  while (bits < 8 && (std::size_t{1} << bits) < count) bits++;
  return bits;
}
