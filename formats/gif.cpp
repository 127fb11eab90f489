/*
 * Encodes frames with giflib, whose output callback passes the bytes on to the writer's sink. The
 * first add opens the encoder and writes the head; that add and each later one then write a
 * control block and an image, and finish ends the file by closing the encoder. The failed flag of
 * the shared Encoder joins the two sides: once the sink refuses bytes, nothing more is sent to it.
 * GifFile puts a SafeFile behind the sink and commits it only when both have succeeded.
 */
#include "formats/gif.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

struct GifWriter::Encoder {
  Encoder(GifSink to, int w, int h, int delay, const std::vector<std::uint32_t>& table)
      : sink(std::move(to)), width(w), height(h), delayMs(delay), colours(gifColours(table)) {}
  GifSink sink;
  int width, height, delayMs;
  std::vector<std::uint32_t> colours;
  GifFileType* gif = nullptr;
  GifFrame previous; // empty before the first frame
  bool failed = false;
  int error = 0;
};

namespace {

int toSink(GifFileType* gif, const GifByteType* bytes, int length) {
  auto& e = *static_cast<GifWriter::Encoder*>(gif->UserData);
  // A count other than length tells giflib that the write failed.
  if (e.failed || !e.sink(bytes, static_cast<std::size_t>(length))) return e.failed = true, 0;
  return length;
}

// The delay and, with disposal 1, "leave this frame in place under the next".
bool writeControl(GifFileType* gif, int delayMs) {
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;
  // Rounded to the nearest hundredth: 33 ms gives 38 / 10 = 3, 35 ms gives 4, and 4 ms would give
  // 0 but for the minimum.
  control.DelayTime = std::max(1, (delayMs + 5) / 10);
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  const size_t length = EGifGCBToExtension(&control, extension);
  return EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) == GIF_OK;
}

// Loops for ever: the Netscape application extension.
bool writeLoop(GifFileType* gif) {
  static const GifByteType name[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  static const GifByteType forever[] = {1, 0, 0};
  return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof name, name) == GIF_OK &&
         EGifPutExtensionBlock(gif, sizeof forever, forever) == GIF_OK && EGifPutExtensionTrailer(gif) == GIF_OK;
}

bool writeHead(GifFileType* gif, int width, int height, const std::vector<std::uint32_t>& table) {
  const int bits = gifPaletteBits(table.size());
  // A GIF's colour table holds a power of two of entries, so the rest are black: 5 colours take 3
  // bits, 8 entries, the last three filled in.
  std::vector<GifColorType> colours(std::size_t{1} << bits, GifColorType{0, 0, 0});
  for (size_t k = 0; k < table.size() && k < colours.size(); k++)
    colours[k] = {static_cast<GifByteType>(table[k] >> 16), static_cast<GifByteType>(table[k] >> 8),
                  static_cast<GifByteType>(table[k])};
  ColorMapObject* map = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
  // Set before the screen descriptor, as the version goes out with it.
  EGifSetGifVersion(gif, true);
  const bool ok = map && EGifPutScreenDesc(gif, width, height, bits, 0, map) == GIF_OK && writeLoop(gif);
  if (map) GifFreeMapObject(map);
  return ok;
}

bool writeFrame(GifFileType* gif, const std::uint8_t* frame, int width, GifBox box) {
  if (EGifPutImageDesc(gif, box.left, box.top, box.width, box.height, false, nullptr) != GIF_OK) return false;
  std::vector<GifPixelType> row(static_cast<size_t>(box.width));
  for (int y = box.top; y < box.top + box.height; y++) {
    // giflib takes a mutable row, so the box's part of the caller's const frame is copied out.
    std::memcpy(row.data(), frame + static_cast<size_t>(y) * width + box.left, row.size());
    if (EGifPutLine(gif, row.data(), box.width) != GIF_OK) return false;
  }
  return true;
}

} // namespace

GifWriter::GifWriter(int width, int height, int delayMs, GifSink sink, const std::vector<std::uint32_t>& colours)
    : encoder_(std::make_unique<Encoder>(std::move(sink), width, height, delayMs, colours)) {}

GifWriter::~GifWriter() {
  // Closing still sends the trailer to toSink, so failed must be set first.
  encoder_->failed = true; // an unfinished file's end goes nowhere
  if (encoder_->gif) EGifCloseFile(encoder_->gif, nullptr);
}

bool GifWriter::add(const std::uint8_t* frame) {
  Encoder& e = *encoder_;
  if (e.failed) return false;
  const bool first = e.previous.empty();
  if (first) {
    e.gif = EGifOpen(&e, toSink, &e.error);
    e.failed = !e.gif || !writeHead(e.gif, e.width, e.height, e.colours);
  }
  const GifBox box = first ? GifBox{0, 0, e.width, e.height} : changedBox(e.previous.data(), frame, e.width, e.height);
  // The failed test comes first, so a null gif from a failed open never reaches giflib.
  e.failed = e.failed || !writeControl(e.gif, e.delayMs) || !writeFrame(e.gif, frame, e.width, box);
  // Kept even after a failure, so that finish reports the error and not "no frames to write".
  e.previous.assign(frame, frame + static_cast<size_t>(e.width) * e.height);
  return !e.failed;
}

std::string GifWriter::finish() {
  Encoder& e = *encoder_;
  if (e.previous.empty()) return "no frames to write";
  int error = e.gif ? 0 : e.error;
  const bool closed = e.gif && EGifCloseFile(e.gif, &error) == GIF_OK;
  // Cleared so that the destructor does not close it again.
  e.gif = nullptr;
  if (closed && !e.failed) return "";
  return std::string("cannot make a GIF: ") + (error ? GifErrorString(error) : "its bytes could not be written");
}

// file_ is declared before writer_, so it is open before the sink can be called and outlives the
// writer.
GifFile::GifFile(const std::string& path, int width, int height, int delayMs, Overwrite overwrite,
                 const std::vector<std::uint32_t>& colours)
    : file_(path, overwrite),
      writer_(
          width, height, delayMs,
          [this](const std::uint8_t* bytes, std::size_t size) { return file_.write(bytes, size); }, colours) {}

std::string GifFile::finish() {
  if (!file_.ok()) return file_.error();
  std::string made = writer_.finish();
  // Asked again because closing the encoder writes the last bytes; the file's own reason is
  // preferred to the encoder's.
  if (!file_.ok()) return file_.error();
  if (!made.empty()) return made; // unfinished: dropped with the file, the old one stays
  return file_.commit();
}
