// The GIF encoder of the browser build, where there is no giflib: the same
// file as the desktop's encoder writes (GIF89a, the screen's palette or the
// one given, a looping animation of changed rectangles), with LZW written
// out here.
#include <algorithm>
#include <cstring>

#include "formats/gif.h"

namespace {

constexpr int maxCodes = 4096; // codes are at most 12 bits

void put16(std::vector<std::uint8_t>& out, int value) {
  out.push_back(static_cast<std::uint8_t>(value & 255));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Codes packed least significant bit first, into sub-blocks of 255 bytes.
struct CodeWriter {
  std::vector<std::uint8_t>& out;
  std::vector<std::uint8_t> block;
  std::uint32_t bits = 0;
  int bitCount = 0;
  void put(int code, int size) {
    bits |= static_cast<std::uint32_t>(code) << bitCount;
    bitCount += size;
    while (bitCount >= 8) byte(static_cast<std::uint8_t>(bits & 255)), bits >>= 8, bitCount -= 8;
  }
  void byte(std::uint8_t b) {
    block.push_back(b);
    if (block.size() == 255) flush();
  }
  void flush() {
    if (block.empty()) return;
    out.push_back(static_cast<std::uint8_t>(block.size()));
    out.insert(out.end(), block.begin(), block.end());
    block.clear();
  }
  void finish() {
    if (bitCount > 0) byte(static_cast<std::uint8_t>(bits & 255));
    flush();
    out.push_back(0); // the block terminator
  }
};

// The pixels of one rectangle, compressed: a dictionary of runs of
// pixels, each new run the longest known run and the pixel after it.
// minCodeSize: the bits of a pixel (at least 2, as GIF asks).
void compress(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& pixels, int minCodeSize) {
  const int clearCode = 1 << minCodeSize;
  out.push_back(static_cast<std::uint8_t>(minCodeSize));
  CodeWriter writer{out, {}, 0, 0};
  if (pixels.empty())
    return writer.put(clearCode, minCodeSize + 1), writer.put(clearCode + 1, minCodeSize + 1), writer.finish();
  // next[code << minCodeSize | pixel]; only the entries made are cleared when it begins anew.
  std::vector<std::int16_t> next(static_cast<size_t>(maxCodes) << minCodeSize, -1);
  std::vector<size_t> made;
  int codeSize = minCodeSize + 1;
  int lastCode = clearCode + 1; // the end code; new runs come after it
  writer.put(clearCode, codeSize);
  int run = pixels[0];
  for (size_t k = 1; k < pixels.size(); k++) {
    const int pixel = pixels[k];
    const size_t entry = static_cast<size_t>(run) << minCodeSize | static_cast<size_t>(pixel);
    if (const int known = next[entry]; known >= 0) {
      run = known;
      continue;
    }
    writer.put(run, codeSize);
    next[entry] = static_cast<std::int16_t>(++lastCode);
    made.push_back(entry);
    if (lastCode >= (1 << codeSize)) codeSize++; // the codes made so far need another bit
    if (lastCode == maxCodes - 1) {              // the dictionary is full: begin it anew
      writer.put(clearCode, codeSize);
      for (const size_t m : made) next[m] = -1;
      made.clear();
      codeSize = minCodeSize + 1;
      lastCode = clearCode + 1;
    }
    run = pixel;
  }
  writer.put(run, codeSize);
  writer.put(clearCode + 1, codeSize);
  writer.finish();
}

void putFrame(std::vector<std::uint8_t>& out, const std::uint8_t* pixels, int width, GifBox box, int delayMs,
              int bits) {
  const int hundredths = std::max(1, (delayMs + 5) / 10);
  const std::uint8_t control[] = {0x21, 0xF9, 4, 1 << 2, 0, 0, 0, 0}; // disposal 1: leave it in place
  out.insert(out.end(), control, control + sizeof control);
  out[out.size() - 4] = static_cast<std::uint8_t>(hundredths & 255);
  out[out.size() - 3] = static_cast<std::uint8_t>(hundredths >> 8);
  out.push_back(0x2C);
  put16(out, box.left), put16(out, box.top), put16(out, box.width), put16(out, box.height);
  out.push_back(0); // no palette of its own, not interlaced
  std::vector<std::uint8_t> rect;
  rect.reserve(static_cast<size_t>(box.width) * box.height);
  for (int y = box.top; y < box.top + box.height; y++)
    rect.insert(rect.end(), pixels + static_cast<long>(y) * width + box.left,
                pixels + static_cast<long>(y) * width + box.left + box.width);
  compress(out, rect, std::max(2, bits));
}

void head(std::vector<std::uint8_t>& out, int width, int height, std::vector<std::uint32_t> table, int bits) {
  table.resize(std::size_t{1} << bits, 0);
  out.assign({'G', 'I', 'F', '8', '9', 'a'});
  put16(out, width), put16(out, height);
  // A global palette of 2^bits colours follows (0xF3 for the screen's 16).
  out.insert(out.end(), {static_cast<std::uint8_t>(0xF0 | (bits - 1)), 0, 0});
  for (const std::uint32_t rgb : table)
    out.insert(out.end(), {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                           static_cast<std::uint8_t>(rgb)});
  const std::uint8_t loop[] = {0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0};
  out.insert(out.end(), loop, loop + sizeof loop);
}

} // namespace

struct GifWriter::Encoder {
  Encoder(GifSink to, int w, int h, int delay, const std::vector<std::uint32_t>& table)
      : sink(std::move(to)), width(w), height(h), delayMs(delay), colours(gifColours(table)),
        bits(gifPaletteBits(colours.size())) {}
  GifSink sink;
  int width, height, delayMs;
  std::vector<std::uint32_t> colours;
  int bits;
  GifFrame previous;             // empty before the first frame
  std::vector<std::uint8_t> out; // bytes made and not yet handed on
  bool failed = false;
  bool handOn() {
    failed = failed || !sink(out.data(), out.size());
    out.clear();
    return !failed;
  }
};

GifWriter::GifWriter(int width, int height, int delayMs, GifSink sink, const std::vector<std::uint32_t>& colours)
    : encoder_(std::make_unique<Encoder>(std::move(sink), width, height, delayMs, colours)) {}

GifWriter::~GifWriter() = default;

bool GifWriter::add(const std::uint8_t* frame) {
  Encoder& e = *encoder_;
  if (e.failed) return false;
  const bool first = e.previous.empty();
  if (first) head(e.out, e.width, e.height, e.colours, e.bits);
  putFrame(e.out, frame, e.width,
           first ? GifBox{0, 0, e.width, e.height} : changedBox(e.previous.data(), frame, e.width, e.height), e.delayMs,
           e.bits);
  e.previous.assign(frame, frame + static_cast<size_t>(e.width) * e.height);
  return e.handOn();
}

std::string GifWriter::finish() {
  Encoder& e = *encoder_;
  if (e.previous.empty()) return "no frames to write";
  e.out.push_back(0x3B);
  return e.handOn() ? "" : "cannot make a GIF: its bytes could not be written";
}
