#include "canvas/canvas_record.h"

RowReach drawnRows[screenHeight];
RowReach pendingRows[screenHeight];

namespace {

// The background last put down.
const void* backgroundPicture = nullptr;
unsigned long backgroundVersion = ~0UL; // no background yet

void wholeRow(RowReach& r) { r.x0 = 0, r.x1 = screenWidth; }

} // namespace

void noteBackground(const void* picture, unsigned long version) {
  const bool same = picture == backgroundPicture && version == backgroundVersion;
  for (int y = 0; y < screenHeight; y++) {
    if (same)
      pendingRows[y].take(drawnRows[y].x0, drawnRows[y].x1 - 1);
    else
      wholeRow(pendingRows[y]);
    drawnRows[y] = RowReach{};
  }
  backgroundPicture = picture, backgroundVersion = version;
}

void noteAllUnshown() {
  for (RowReach& r : pendingRows) wholeRow(r);
  backgroundVersion = ~0UL; // what lies under the drawing is no longer known
}

// What was drawn since the background stays in its record, which the next
// background needs; a screen that shows the canvas again before then only
// looks at those rows once more.
void noteAllShown() {
  for (RowReach& r : pendingRows) r = RowReach{};
}

void noteRowShown(int y) { pendingRows[y] = RowReach{}; }
