#include "canvas/shown_canvas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "canvas/canvas.h"
#include "canvas/canvas_record.h"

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

// The first column in [from, to) where the rows differ, or to; from and to
// are multiples of a word.
int firstDifference(const std::uint8_t* a, const std::uint8_t* b, int from, int to) {
  int x = from;
  while (x < to && wordAt(a, x) == wordAt(b, x)) x += word;
  if (x == to) return to;
  while (a[x] == b[x]) x++;
  return x;
}

// Precondition: the rows differ in [from, to). One past the last column
// there where they do.
int endOfDifference(const std::uint8_t* a, const std::uint8_t* b, int to) {
  int x = to;
  while (wordAt(a, x - word) == wordAt(b, x - word)) x -= word;
  while (a[x - 1] == b[x - 1]) x--;
  return x;
}

// Where row y may differ from what was shown, widened to whole words.
bool unshownWords(int y, int& from, int& to) {
  const RowReach r = unshownReach(y);
  if (r.empty()) return false;
  from = r.x0 / word * word;
  to = (r.x1 + word - 1) / word * word;
  return true;
}

// A run of touching changed rows, with the columns that changed in any of them.
struct Band {
  int y0 = 0, y1 = 0;
  int x0 = screenWidth, x1 = 0; // the changed columns lie in [x0, x1)
  bool changed[screenWidth] = {};
};

// Adds row y, which differs from what was shown in columns [x0, to), to
// the band; the row counts as shown from now on.
void takeRow(Band& band, int y, int x0, int to) {
  const int x1 = endOfDifference(shownCanvas[y], canvas[y], to);
  // A word at a time, and byte by byte only inside a word that differs.
  for (int at = x0 / word * word; at < x1; at += word) {
    if (wordAt(shownCanvas[y], at) == wordAt(canvas[y], at)) continue;
    for (int x = at; x < at + word; x++) band.changed[x] = band.changed[x] || shownCanvas[y][x] != canvas[y][x];
  }
  std::memcpy(shownCanvas[y] + x0, canvas[y] + x0, static_cast<size_t>(x1 - x0));
  band.x0 = std::min(band.x0, x0), band.x1 = std::max(band.x1, x1), band.y1 = y + 1;
}

// The band as rectangles of its changed columns, split wherever at least
// gapColumns columns in a row did not change.
void splitBand(const Band& band, int gapColumns, std::vector<CanvasRect>& parts) {
  int start = band.x0; // the run's first changed column
  int last = start;    // and its latest
  for (int x = band.x0 + 1; x < band.x1; x++) {
    if (!band.changed[x]) continue;
    if (x - last - 1 >= gapColumns) {
      parts.push_back({start, band.y0, last + 1, band.y1});
      start = x;
    }
    last = x;
  }
  parts.push_back({start, band.y0, last + 1, band.y1});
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
    if (!unshownWords(y, from, to)) continue;
    noteRowShown(y);
    const int x0 = firstDifference(shownCanvas[y], canvas[y], from, to);
    if (x0 == to) continue;
    // A row joins the band above when it touches it and the band is not yet full height.
    if (open && (band.y1 != y || y - band.y0 >= bandRows)) {
      splitBand(band, gapColumns, parts);
      open = false;
    }
    if (!open) {
      band = Band{};
      band.y0 = y;
      open = true;
    }
    takeRow(band, y, x0, to);
  }
  if (open) splitBand(band, gapColumns, parts);
  keepAtMost(parts, mostParts);
  return parts;
}
