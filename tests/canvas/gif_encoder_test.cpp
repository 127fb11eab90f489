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

// A palette of its own, for pictures of more colours than the screen's:
// every size of index, the dictionary filled and begun anew.
TEST(PageGifEncoder, APaletteOfItsOwnReadsBackAtEverySize) {
  const int width = 320, height = 200;
  for (const int colours : {2, 5, 40, 256}) {
    SCOPED_TRACE(std::to_string(colours) + " colours");
    std::mt19937 random(static_cast<unsigned>(colours));
    std::vector<std::uint32_t> table(static_cast<size_t>(colours));
    for (int k = 0; k < colours; k++)
      table[static_cast<size_t>(k)] = (static_cast<std::uint32_t>(k) * 0x010203 + 0x102030) & 0xFFFFFF;
    GifFrame noise(static_cast<size_t>(width) * height), stripes(noise.size());
    for (auto& p : noise) p = static_cast<std::uint8_t>(random() % colours);
    for (size_t k = 0; k < stripes.size(); k++) stripes[k] = static_cast<std::uint8_t>((k / 37) % colours);
    const std::vector<GifFrame> frames = {noise, stripes};
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(encodeGif(frames, width, height, 50, bytes, table), "");
    const Animation read = readAnimation(bytes);
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.shown.size(), frames.size());
    for (size_t f = 0; f < frames.size(); f++)
      for (size_t k = 0; k < frames[f].size(); k++)
        ASSERT_EQ(read.shown[f][k], frames[f][k])
            << "frame " << f << ", pixel (" << k % width << ", " << k / width << ")";
    ASSERT_GE(read.palette.size(), table.size());
    EXPECT_EQ(std::vector<std::uint32_t>(read.palette.begin(), read.palette.begin() + colours), table);
  }
}

} // namespace
