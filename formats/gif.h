// Frames of the 16-colour screen as an animated GIF: the palette is the
// screen's (or one given, for pictures of more than its colours), the first frame whole and each later one only the
// rectangle where it differs from the one before (left in place under it), so that a run of small changes makes a small
// file. One encoder is linked: giflib's on the desktop (gif.cpp), the page's own (web_gif.cpp) in the browser, where
// there is no giflib.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "files/safe_file.h"

// One frame: width x height palette indices, row by row.
using GifFrame = std::vector<std::uint8_t>;

// Where the bytes of the file go as they are made; false when they cannot.
using GifSink = std::function<bool(const std::uint8_t* bytes, std::size_t size)>;

// An animation encoded as its frames are made: each frame is compressed
// and handed to the sink as it is added, and only the frame before it is
// kept (to find what changed), so memory stays that of two frames however
// many there are. Each frame is shown for delayMs (in hundredths, at least
// one), looped. Its palette is the screen's, or `colours` (0xRRGGBB, at
// most 256) when given.
class GifWriter {
public:
  GifWriter(int width, int height, int delayMs, GifSink sink, const std::vector<std::uint32_t>& colours = {});
  ~GifWriter();
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;

  // Precondition: frame holds width x height indices below the palette's
  // size. False once
  // anything has failed (finish then says what).
  bool add(const std::uint8_t* frame);
  // Ends the file: "" or why not ("no frames to write" when none came).
  std::string finish();

  struct Encoder; // the linked encoder's state

private:
  std::unique_ptr<Encoder> encoder_;
};

// An animation streamed into the file at path as a SafeFile writes it: a
// failure leaves the file there as it was (desktop only).
class GifFile {
public:
  GifFile(const std::string& path, int width, int height, int delayMs, Overwrite overwrite = Overwrite::allowed,
          const std::vector<std::uint32_t>& colours = {});
  bool add(const std::uint8_t* frame) { return file_.ok() && writer_.add(frame); }
  // "" or why not.
  std::string finish();

private:
  SafeFile file_;
  GifWriter writer_;
};

// The GIF of frames, whole, into out: "" or why not.
std::string encodeGif(const std::vector<GifFrame>& frames, int width, int height, int delayMs,
                      std::vector<std::uint8_t>& out, const std::vector<std::uint32_t>& colours = {});

// The bits a GIF's palette of `count` colours takes an index (1 to 8).
int gifPaletteBits(std::size_t count);

// The screen's palette when colours is empty, else colours.
std::vector<std::uint32_t> gifColours(const std::vector<std::uint32_t>& colours);

// Where two frames differ, as a rectangle; frames alike give one pixel, as
// a frame of a GIF needs some.
struct GifBox {
  int left = 0, top = 0, width = 0, height = 0;
};
GifBox changedBox(const std::uint8_t* before, const std::uint8_t* after, int width, int height);
