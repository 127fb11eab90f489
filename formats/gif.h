// Frames of the 16-colour screen as an animated GIF: the palette is the
// screen's (or one given), the first frame whole and each later one only the rectangle
// where it differs from the one before (left in place under it), so that a
// run of small changes makes a small file. One encoder is linked: giflib's
// on the desktop (gif.cpp), the page's own (web_gif.cpp) in the browser,
// where there is no giflib.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One frame: width x height palette indices, row by row.
using GifFrame = std::vector<std::uint8_t>;

// The GIF of the frames, each shown for delayMs (in hundredths, at least
// one), looped, into out; "" or why not. Its palette is the screen's, or
// `colours` (0xRRGGBB, at most 256) when given, for pictures of more than
// the screen's colours. Precondition: every frame is width x height, its
// indices below the palette's size.
std::string encodeGif(const std::vector<GifFrame>& frames, int width, int height, int delayMs,
                      std::vector<std::uint8_t>& out, const std::vector<std::uint32_t>& colours = {});

// The same, written to path (desktop only).
std::string writeGif(const char* path, const std::vector<GifFrame>& frames, int width, int height, int delayMs,
                     const std::vector<std::uint32_t>& colours = {});

// The bits a GIF's palette of `count` colours takes an index (1 to 8).
int gifPaletteBits(std::size_t count);

// Where two frames differ, as a rectangle; frames alike give one pixel, as
// a frame of a GIF needs some.
struct GifBox {
  int left = 0, top = 0, width = 0, height = 0;
};
GifBox changedBox(const GifFrame& before, const GifFrame& after, int width, int height);
