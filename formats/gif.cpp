#include "formats/gif.h"

#include <gif_lib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "canvas/canvas.h"

namespace {

// The delay and, with disposal 1, "leave this frame in place under the next".
bool writeControl(GifFileType* gif, int delayMs) {
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;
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

bool writeFrame(GifFileType* gif, const GifFrame& frame, int width, GifBox box) {
  if (EGifPutImageDesc(gif, box.left, box.top, box.width, box.height, false, nullptr) != GIF_OK) return false;
  std::vector<GifPixelType> row(static_cast<size_t>(box.width));
  for (int y = box.top; y < box.top + box.height; y++) {
    std::memcpy(row.data(), frame.data() + static_cast<size_t>(y) * width + box.left, row.size());
    if (EGifPutLine(gif, row.data(), box.width) != GIF_OK) return false;
  }
  return true;
}

// Writes the whole animation to an open GIF; false when giflib cannot.
bool writeAnimation(GifFileType* gif, const std::vector<GifFrame>& frames, int width, int height, int delayMs,
                    const std::vector<std::uint32_t>& table) {
  const int bits = gifPaletteBits(table.size());
  std::vector<GifColorType> colours(std::size_t{1} << bits, GifColorType{0, 0, 0});
  for (size_t k = 0; k < table.size() && k < colours.size(); k++)
    colours[k] = {static_cast<GifByteType>(table[k] >> 16), static_cast<GifByteType>(table[k] >> 8),
                  static_cast<GifByteType>(table[k])};
  ColorMapObject* map = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
  EGifSetGifVersion(gif, true);
  bool ok = map && EGifPutScreenDesc(gif, width, height, bits, 0, map) == GIF_OK && writeLoop(gif);
  for (size_t k = 0; ok && k < frames.size(); k++)
    ok = writeControl(gif, delayMs) &&
         writeFrame(gif, frames[k], width,
                    k == 0 ? GifBox{0, 0, width, height} : changedBox(frames[k - 1], frames[k], width, height));
  if (map) GifFreeMapObject(map);
  return ok;
}

int appendBytes(GifFileType* gif, const GifByteType* bytes, int length) {
  auto& out = *static_cast<std::vector<std::uint8_t>*>(gif->UserData);
  out.insert(out.end(), bytes, bytes + length);
  return length;
}

} // namespace

std::string encodeGif(const std::vector<GifFrame>& frames, int width, int height, int delayMs,
                      std::vector<std::uint8_t>& out, const std::vector<std::uint32_t>& colours) {
  if (frames.empty()) return "no frames to write";
  out.clear();
  int error = 0;
  GifFileType* gif = EGifOpen(&out, appendBytes, &error);
  if (!gif) return std::string("cannot make a GIF: ") + GifErrorString(error);
  const bool ok = writeAnimation(gif, frames, width, height, delayMs,
                                 colours.empty() ? std::vector<std::uint32_t>(palette, palette + 16) : colours);
  const int closing = EGifCloseFile(gif, &error);
  return ok && closing == GIF_OK ? "" : std::string("cannot make a GIF: ") + GifErrorString(error);
}

std::string writeGif(const char* path, const std::vector<GifFrame>& frames, int width, int height, int delayMs,
                     const std::vector<std::uint32_t>& colours) {
  std::vector<std::uint8_t> bytes;
  std::string error = encodeGif(frames, width, height, delayMs, bytes, colours);
  if (!error.empty()) return error;
  std::FILE* file = std::fopen(path, "wb");
  if (!file) return std::string("cannot create ") + path + ": " + std::strerror(errno);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  if (std::fclose(file) != 0 || !written) return std::string("cannot write ") + path + ": " + std::strerror(errno);
  return "";
}
