/*
 * Decodes a GIF held in memory with giflib and replays its frames on one persistent screen of
 * palette indices, keeping a copy of that screen after each frame. The file variant only loads the
 * bytes and takes the same path.
 */
#include "tests/canvas/animation.h"

#include <gif_lib.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

struct Source {
  const std::vector<std::uint8_t>* bytes;
  size_t at;
};

// Hands giflib what is left when it asks for more, so a cut-off GIF gives a short count, which
// giflib takes as a failed read.
int readBytes(GifFileType* gif, GifByteType* to, int length) {
  auto& source = *static_cast<Source*>(gif->UserData);
  const size_t n = std::min(static_cast<size_t>(length), source.bytes->size() - source.at);
  std::copy_n(source.bytes->data() + source.at, n, to);
  source.at += n;
  return static_cast<int>(n);
}

} // namespace

Animation readAnimation(const std::vector<std::uint8_t>& bytes) {
  Animation a;
  Source source{&bytes, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&source, readBytes, &error);
  if (!gif || DGifSlurp(gif) != GIF_OK) {
    a.error = GifErrorString(gif ? gif->Error : error);
    if (gif) DGifCloseFile(gif, &error);
    return a;
  }
  for (int k = 0; gif->SColorMap && k < gif->SColorMap->ColorCount; k++) {
    const GifColorType c = gif->SColorMap->Colors[k];
    a.palette.push_back(static_cast<std::uint32_t>(c.Red) << 16 | c.Green << 8 | c.Blue);
  }
  std::vector<std::uint8_t> screen(static_cast<size_t>(gif->SWidth) * gif->SHeight, 0);
  for (int f = 0; f < gif->ImageCount; f++) {
    const SavedImage& image = gif->SavedImages[f];
    const GifImageDesc& d = image.ImageDesc;
    // The screen is not cleared between frames, so pixels outside this frame's rectangle keep
    // their earlier index. On a 640 wide screen, Left 10 and Top 2 start at 2 * 640 + 10 = 1290.
    for (int y = 0; y < d.Height; y++)
      for (int x = 0; x < d.Width; x++)
        screen[static_cast<size_t>(d.Top + y) * gif->SWidth + d.Left + x] = image.RasterBits[y * d.Width + x];
    a.shown.push_back(screen);
    GraphicsControlBlock control{};
    // Without a control block the zeroed struct gives a delay of 0.
    DGifSavedExtensionToGCB(gif, f, &control);
    a.delay = control.DelayTime;
  }
  DGifCloseFile(gif, &error);
  return a;
}

Animation readAnimationFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  return readAnimation(bytes);
}
