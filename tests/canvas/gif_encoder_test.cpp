// The page's own GIF encoder, read back by giflib: the frames it was given,
// pixel for pixel, in the screen's palette, whatever the pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "canvas/canvas.h"
#include "formats/gif.h"
#include "tests/canvas/animation.h"

namespace {

// Frames that stress the dictionary: noise (it fills and starts anew many
// times), long runs, a frame like the one before, and a one-pixel change.
TEST(PageGifEncoder, GiflibReadsBackEveryFrame) {
  const int width = 640, height = 480;
  std::mt19937 random(7);
  GifFrame noise(static_cast<size_t>(width) * height), runs(noise.size()), flat(noise.size(), 3);
  for (auto& p : noise) p = static_cast<std::uint8_t>(random() % 16);
  for (size_t k = 0; k < runs.size(); k++) runs[k] = static_cast<std::uint8_t>((k / 997) % 16);
  GifFrame onePixel = flat;
  onePixel[12345] = 15;
  const std::vector<GifFrame> frames = {noise, runs, runs, flat, onePixel};
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(encodeGif(frames, width, height, 120, bytes), "");
  const Animation read = readAnimation(bytes);
  ASSERT_EQ(read.error, "") << "giflib cannot read it";
  ASSERT_EQ(read.shown.size(), frames.size());
  for (size_t f = 0; f < frames.size(); f++) {
    SCOPED_TRACE("frame " + std::to_string(f));
    for (size_t k = 0; k < frames[f].size(); k++)
      ASSERT_EQ(read.shown[f][k], frames[f][k]) << "pixel (" << k % width << ", " << k / width << ")";
  }
  EXPECT_EQ(read.palette, std::vector<std::uint32_t>(palette, palette + 16));
  EXPECT_EQ(read.delay, 12) << "hundredths of a second";
}

} // namespace
