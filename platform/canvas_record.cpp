/*
 * Keeps, for each screen row, the reach of pixels not yet shown and the reach drawn over the
 * background, so that work can be limited to what changed.
 */
#include "platform/canvas_record.h"

RowReach unshownRows[screenHeight];
RowReach overdrawnRows[screenHeight];

namespace {

// The background last put down.
const void* backgroundPicture = nullptr;
unsigned long backgroundVersion = ~0UL; // no background yet

// x1 is one past the last pixel.
void wholeRow(RowReach& r) { r.x0 = 0, r.x1 = screenWidth; }

} // namespace

void noteBackground(const void* picture, unsigned long version) {
  // Putting the same picture and version down again changes only the pixels drawn over since.
  const bool same = picture == backgroundPicture && version == backgroundVersion;
  for (int y = 0; y < screenHeight; y++) {
    if (same)
      unshownRows[y].take(overdrawnRows[y].x0, overdrawnRows[y].x1 - 1);
    else
      wholeRow(unshownRows[y]);
    overdrawnRows[y] = RowReach{};
  }
  backgroundPicture = picture, backgroundVersion = version;
}

void noteAllUnshown() {
  for (RowReach& r : unshownRows) wholeRow(r);
  backgroundVersion = ~0UL; // what lies under the drawing is no longer known
}

void noteAllShown() {
  for (RowReach& r : unshownRows) r = RowReach{};
}

void noteRowShown(int y) { unshownRows[y] = RowReach{}; }
