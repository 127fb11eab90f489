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

// Whether the rows are the same in the four words from x.
bool sameFourWords(const std::uint8_t* a, const std::uint8_t* b, int x) {
  return ((wordAt(a, x) ^ wordAt(b, x)) | (wordAt(a, x + word) ^ wordAt(b, x + word)) |
          (wordAt(a, x + 2 * word) ^ wordAt(b, x + 2 * word)) | (wordAt(a, x + 3 * word) ^ wordAt(b, x + 3 * word))) ==
         0;
}

// The first column in [from, to) where the rows differ, or to; from and to
// are multiples of a word. Most of a row's reach is the same as shown, so
// four words are passed over at a time, with one branch.
int firstDifference(const std::uint8_t* a, const std::uint8_t* b, int from, int to) {
  int x = from;
  while (x + 4 * word <= to && sameFourWords(a, b, x)) x += 4 * word;
  while (x < to && wordAt(a, x) == wordAt(b, x)) x += word;
  if (x == to) return to;
  while (a[x] == b[x]) x++;
  return x;
}

// Precondition: the rows differ in [from, to). One past the last column
// there where they do.
int endOfDifference(const std::uint8_t* a, const std::uint8_t* b, int to) {
  int x = to;
  while (x >= 4 * word && sameFourWords(a, b, x - 4 * word)) x -= 4 * word;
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

// A run of touching changed rows, with the columns that changed in any of
// them. Its marks are cleared where it set them when it is done (clear()),
// rather than all 640 for every band.
struct Band {
  int y0 = 0, y1 = 0;
  int x0 = screenWidth, x1 = 0;           // the changed columns lie in [x0, x1)
  std::uint8_t changed[screenWidth] = {}; // 1 where a column changed
  void startAt(int y) { y0 = y1 = y, x0 = screenWidth, x1 = 0; }
  void clear() {
    if (x0 < x1) std::memset(changed + x0, 0, static_cast<size_t>(x1 - x0));
  }
};

// Adds row y, which differs from what was shown in columns [x0, to), to
// the band; the row counts as shown from now on.
void takeRow(Band& band, int y, int x0, int to) {
  const int x1 = endOfDifference(shownCanvas[y], canvas[y], to);
  // A word at a time: each byte of a word that differs marks its column,
  // all eight at once (a byte of the difference folded onto its lowest bit).
  for (int at = x0 / word * word; at < x1; at += word) {
    std::uint64_t differs = wordAt(shownCanvas[y], at) ^ wordAt(canvas[y], at);
    if (differs == 0) continue;
    differs |= differs >> 4, differs |= differs >> 2, differs |= differs >> 1;
    const std::uint64_t marks = wordAt(band.changed, at) | (differs & 0x0101010101010101ULL);
    std::memcpy(band.changed + at, &marks, word);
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
    if (x % word == 0 && x + word <= band.x1 && wordAt(band.changed, x) == 0) { // a word unchanged
      x += word - 1;
      continue;
    }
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
      band.clear();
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
