#include "canvas/canvas_record.h"

namespace {

// Every row's reach empty: set before any code runs, so that no drawing
// can come before it.
constexpr RowReaches noReaches() {
  RowReaches r{};
  for (int y = 0; y < screenHeight; y++) r.x0[y] = screenWidth, r.x1[y] = 0;
  return r;
}

} // namespace

RowReaches drawnRows = noReaches();
RowReaches pendingRows = noReaches();

namespace {

// The background last put down.
const void* backgroundPicture = nullptr;
unsigned long backgroundVersion = ~0UL; // no background yet

void setRows(RowReaches& r, std::int16_t x0, std::int16_t x1) {
  for (int y = 0; y < screenHeight; y++) r.x0[y] = x0, r.x1[y] = x1;
}
void clearRows(RowReaches& r) { setRows(r, screenWidth, 0); }
void wholeRows(RowReaches& r) { setRows(r, 0, screenWidth); }

} // namespace

void noteDrawnBox(long top, long bottom, long from, long to) {
  const auto x0 = static_cast<std::int16_t>(from), x1 = static_cast<std::int16_t>(to + 1);
  for (long y = top; y <= bottom; y++) {
    drawnRows.x0[y] = std::min(drawnRows.x0[y], x0);
    drawnRows.x1[y] = std::max(drawnRows.x1[y], x1);
  }
}

bool isBackground(const void* picture, unsigned long version) {
  return picture == backgroundPicture && version == backgroundVersion;
}

void noteDrawnDiagonal(long y0, long x0, long count, long rowStep) {
  // Walked from its top row down, so that the rows come in order.
  const long top = rowStep > 0 ? y0 : y0 - (count - 1);
  const long left = rowStep > 0 ? x0 : x0 + count - 1, step = rowStep > 0 ? 1 : -1;
  for (long k = 0; k < count; k++) {
    const auto x = static_cast<std::int16_t>(left + k * step);
    drawnRows.x0[top + k] = std::min(drawnRows.x0[top + k], x);
    drawnRows.x1[top + k] = std::max(drawnRows.x1[top + k], static_cast<std::int16_t>(x + 1));
  }
}

void noteDrawnRows(int top, int bottom, const RowReaches& reach) {
  for (int y = top; y < bottom; y++) {
    drawnRows.x0[y] = std::min(drawnRows.x0[y], reach.x0[y]);
    drawnRows.x1[y] = std::max(drawnRows.x1[y], reach.x1[y]);
  }
}

void noteBackground(const void* picture, unsigned long version) {
  if (isBackground(picture, version)) {
    for (int y = 0; y < screenHeight; y++) {
      pendingRows.x0[y] = std::min(pendingRows.x0[y], drawnRows.x0[y]);
      pendingRows.x1[y] = std::max(pendingRows.x1[y], drawnRows.x1[y]);
    }
  } else {
    wholeRows(pendingRows);
  }
  clearRows(drawnRows);
  backgroundPicture = picture, backgroundVersion = version;
}

void noteAllUnshown() {
  wholeRows(pendingRows);
  backgroundVersion = ~0UL; // what lies under the drawing is no longer known
}

// What was drawn since the background stays in its record, which the next
// background needs; a screen that shows the canvas again before then only
// looks at those rows once more.
void noteAllShown() { clearRows(pendingRows); }

void noteRowShown(int y) { pendingRows.x0[y] = screenWidth, pendingRows.x1[y] = 0; }
