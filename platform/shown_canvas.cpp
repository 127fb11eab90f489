#include "platform/shown_canvas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/canvas.h"

namespace {

std::uint8_t shownCanvas[screenHeight][screenWidth];

// Rows are compared eight bytes at a time, then byte by byte inside the
// first word that differs: most of a changed row is the same.
constexpr int word = 8;
static_assert(screenWidth % word == 0);

std::uint64_t wordAt(const std::uint8_t* row, int x) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, row + x, word);
  return bits;
}

// Precondition: the rows differ. The first column where they do.
int firstDifference(const std::uint8_t* a, const std::uint8_t* b) {
  int x = 0;
  while (wordAt(a, x) == wordAt(b, x)) x += word;
  while (a[x] == b[x]) x++;
  return x;
}

// Precondition: the rows differ. One past the last column where they do.
int endOfDifference(const std::uint8_t* a, const std::uint8_t* b) {
  int x = screenWidth;
  while (wordAt(a, x - word) == wordAt(b, x - word)) x -= word;
  while (a[x - 1] == b[x - 1]) x--;
  return x;
}

} // namespace

void markCanvasShown() { std::memcpy(shownCanvas, canvas, sizeof canvas); }

std::vector<CanvasRect> changedParts(int mostParts, int bandRows) {
  std::vector<CanvasRect> parts;
  for (int y = 0; y < screenHeight; y++) {
    if (std::memcmp(shownCanvas[y], canvas[y], screenWidth) == 0) continue;
    const int x0 = firstDifference(shownCanvas[y], canvas[y]);
    const int x1 = endOfDifference(shownCanvas[y], canvas[y]);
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
