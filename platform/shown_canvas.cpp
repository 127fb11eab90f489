#include "platform/shown_canvas.h"

#include <algorithm>
#include <cstring>

#include "platform/canvas.h"

namespace {

std::uint8_t shownCanvas[screenHeight][screenWidth];

} // namespace

void markCanvasShown() { std::memcpy(shownCanvas, canvas, sizeof canvas); }

std::vector<CanvasRect> changedParts(int mostParts, int bandRows) {
  std::vector<CanvasRect> parts;
  for (int y = 0; y < screenHeight; y++) {
    if (std::memcmp(shownCanvas[y], canvas[y], screenWidth) == 0) continue;
    int x0 = 0, x1 = screenWidth;
    while (shownCanvas[y][x0] == canvas[y][x0]) x0++;
    while (shownCanvas[y][x1 - 1] == canvas[y][x1 - 1]) x1--;
    std::memcpy(shownCanvas[y] + x0, canvas[y] + x0, static_cast<size_t>(x1 - x0));
    // Joins the band above when it touches it and is not yet full height,
    // or when there are enough bands.
    const bool touching = !parts.empty() && parts.back().y1 == y && y - parts.back().y0 < bandRows;
    if (touching || (!parts.empty() && static_cast<int>(parts.size()) == mostParts)) {
      CanvasRect& last = parts.back();
      last.x0 = std::min(last.x0, x0), last.x1 = std::max(last.x1, x1), last.y1 = y + 1;
      continue;
    }
    parts.push_back({x0, y, x1, y + 1});
  }
  return parts;
}
