// What both encoders share: the rectangle of change, and the animation in
// memory on top of the stream.
#include <algorithm>

#include "canvas/canvas.h"
#include "formats/gif.h"

// The bounds start inside out (left at width, right at -1), so the first difference sets all four.
// Differences at x 2, y 1 and x 5, y 3 give left 2, top 1, width 5 - 2 + 1 = 4 and height 3.
GifBox changedBox(const std::uint8_t* before, const std::uint8_t* after, int width, int height) {
  int left = width, right = -1, top = height, bottom = -1;
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++)
      if (before[static_cast<size_t>(y) * width + x] != after[static_cast<size_t>(y) * width + x])
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
  if (right < 0) return {0, 0, 1, 1};
  return {left, top, right - left + 1, bottom - top + 1};
}

// The smallest power of two that holds count: 5 gives 3 bits, 16 gives 4, and anything above 128
// gives 8.
int gifPaletteBits(std::size_t count) {
  int bits = 1;
  while (bits < 8 && (std::size_t{1} << bits) < count) bits++;
  return bits;
}

std::vector<std::uint32_t> gifColours(const std::vector<std::uint32_t>& colours) {
  return colours.empty() ? std::vector<std::uint32_t>(palette, palette + 16) : colours;
}

std::string encodeGif(const std::vector<GifFrame>& frames, int width, int height, int delayMs,
                      std::vector<std::uint8_t>& out, const std::vector<std::uint32_t>& colours) {
  out.clear();
  GifWriter writer(
      width, height, delayMs,
      [&out](const std::uint8_t* bytes, std::size_t size) {
        out.insert(out.end(), bytes, bytes + size);
        return true;
      },
      colours);
  // The result of add can be ignored: after a failure further adds do nothing, and finish returns
  // the reason.
  for (const GifFrame& frame : frames) writer.add(frame.data());
  return writer.finish();
}
