#include "canvas/shown_canvas.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "canvas/canvas.h"
#include "canvas/canvas_record.h"
#include "canvas/sixteen_bytes.h"

namespace {

std::uint8_t shownCanvas[screenHeight][screenWidth];

// Rows are compared sixteen bytes at a time (a block), four blocks to a
// branch while they are the same, then inside the block that differs: most
// of a changed row is the same.
constexpr int block = 16;
static_assert(screenWidth % (4 * block) == 0);

// The first column in [from, to) where the rows differ, or to; from and to
// are multiples of a block.
int firstDifference(const std::uint8_t* a, const std::uint8_t* b, int from, int to) {
  int x = from;
  while (x + 4 * block <= to && sameSixtyFourBytes(a + x, b + x)) x += 4 * block;
  while (x < to && sameSixteenBytes(a + x, b + x)) x += block;
  if (x == to) return to;
  return x + std::countr_zero(differingBytes(a + x, b + x));
}

// Precondition: the rows differ in [from, to), to a multiple of a block.
// One past the last column there where they do.
int endOfDifference(const std::uint8_t* a, const std::uint8_t* b, int to) {
  int x = to;
  while (x >= 4 * block && sameSixtyFourBytes(a + x - 4 * block, b + x - 4 * block)) x -= 4 * block;
  while (sameSixteenBytes(a + x - block, b + x - block)) x -= block;
  return x - block + std::bit_width(differingBytes(a + x - block, b + x - block));
}

// Where row y may differ from what was shown, widened to whole blocks.
bool unshownBlocks(int y, int& from, int& to) {
  const RowReach r = unshownReach(y);
  if (r.empty()) return false;
  from = r.x0 / block * block;
  to = (r.x1 + block - 1) / block * block;
  return true;
}

// A run of touching changed rows, with the columns that changed in any of
// them: a bit per column, the lowest bit of a word its first column, so
// that which bytes of a block differ are its marks as they are, and the
// band is cut a run of columns at a time rather than column by column.
constexpr int markBits = 64;
static_assert(screenWidth % markBits == 0 && markBits % block == 0);

struct Band {
  int y0 = 0, y1 = 0;
  std::uint64_t changed[screenWidth / markBits] = {};
  void startAt(int y) {
    y0 = y1 = y;
    std::memset(changed, 0, sizeof changed);
  }
};

// Adds row y, which differs from what was shown in columns [x0, to), to
// the band; the row counts as shown from now on.
void takeRow(Band& band, int y, int x0, int to) {
  std::uint8_t* shown = shownCanvas[y];
  const std::uint8_t* drawn = canvas[y];
  const int x1 = endOfDifference(shown, drawn, to);
  // A block at a time: which of its bytes differ is which of its columns
  // changed. Whole blocks are copied, as the rest of the first and the last
  // is already the same.
  for (int at = x0 / block * block; at < x1; at += block) {
    band.changed[at / markBits] |= std::uint64_t{differingBytes(shown + at, drawn + at)} << (at % markBits);
    std::memcpy(shown + at, drawn + at, block);
  }
  band.y1 = y + 1;
}

// The first column from `from` on whose mark in the band is `marked`, or
// screenWidth.
int nextMarked(const Band& band, int from, bool marked) {
  for (int w = from / markBits; w < screenWidth / markBits; w++) {
    std::uint64_t bits = marked ? band.changed[w] : ~band.changed[w];
    if (w == from / markBits) bits &= ~std::uint64_t{0} << (from % markBits);
    if (bits != 0) return w * markBits + std::countr_zero(bits);
  }
  return screenWidth;
}

// The band as rectangles of its changed columns, split wherever at least
// gapColumns columns in a row did not change. Precondition: some did.
void splitBand(const Band& band, int gapColumns, std::vector<CanvasRect>& parts) {
  int start = nextMarked(band, 0, true);    // the rectangle's first changed column
  int end = nextMarked(band, start, false); // one past its latest
  for (;;) {
    const int next = nextMarked(band, end, true); // the next run of changed columns
    if (next == screenWidth) break;
    if (next - end >= gapColumns) {
      parts.push_back({start, band.y0, end, band.y1});
      start = next;
    }
    end = nextMarked(band, next, false);
  }
  parts.push_back({start, band.y0, end, band.y1});
}

// Everything from part mostParts on goes into that part's rectangle.
void keepAtMost(std::vector<CanvasRect>& parts, int mostParts) {
  if (static_cast<int>(parts.size()) <= mostParts) return;
  CanvasRect& last = parts[static_cast<size_t>(mostParts) - 1];
  for (size_t k = static_cast<size_t>(mostParts); k < parts.size(); k++) {
    last.x0 = std::min(last.x0, parts[k].x0), last.x1 = std::max(last.x1, parts[k].x1);
    last.y1 = std::max(last.y1, parts[k].y1);
  }
  parts.resize(static_cast<size_t>(mostParts));
}

} // namespace

void markCanvasShown() {
  std::memcpy(shownCanvas, canvas, sizeof canvas);
  noteAllShown();
}

std::vector<CanvasRect> changedParts(int mostParts, int bandRows, int gapColumns) {
  std::vector<CanvasRect> parts;
  Band band;
  bool open = false;
  for (int y = 0; y < screenHeight; y++) {
    // Only where something was drawn since it was shown can a row differ.
    int from = 0, to = 0;
    if (!unshownBlocks(y, from, to)) continue;
    noteRowShown(y);
    const int x0 = firstDifference(shownCanvas[y], canvas[y], from, to);
    if (x0 == to) continue;
    // A row joins the band above when it touches it and the band is not yet full height.
    if (open && (band.y1 != y || y - band.y0 >= bandRows)) {
      splitBand(band, gapColumns, parts);
      open = false;
    }
    if (!open) {
      band.startAt(y);
      open = true;
    }
    takeRow(band, y, x0, to);
  }
  if (open) splitBand(band, gapColumns, parts);
  keepAtMost(parts, mostParts);
  return parts;
}
