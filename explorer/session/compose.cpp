#include "explorer/session/compose.h"

#include <algorithm>

#include "explorer/picture/layers.h"
#include "explorer/picture/panorama.h"
#include "explorer/picture/screen_layout.h"
#include "explorer/picture/timeline.h"
#include "explorer/session/panel.h"

namespace {

constexpr std::uint32_t labelRgb = 0x9090A0;

int shownCalls(const Explorer& e) { return shownStep(e.playback, callCount(e.frame)); }

// The panorama's directions under it, and "nearer is taller" at its end.
void labelPanorama(std::vector<ScreenText>& text) {
  for (const PanoramaLabel& label : panoramaLabels(mapWidth)) {
    const int width = static_cast<int>(std::string(label.name).size()) * 7;
    const int x = label.x == 0 ? 2 : label.x >= mapWidth - 1 ? mapWidth - width - 2 : label.x - width / 2;
    text.push_back({x, panoramaLabelTop, labelRgb, label.name});
  }
  text.push_back({3 * mapWidth / 8 - 56, panoramaLabelTop, labelRgb, "(taller: nearer)"});
}

// The mapWidth x pictureHeight image made explorerWidth x explorerHeight,
// its pixels kept at its top left and black around them. Rows move in
// place, last first: a row only moves down, onto rows already moved.
void widenMap(Image& image) {
  std::uint32_t* pixels = image.data();
  for (int y = pictureHeight - 1; y > 0; y--) {
    std::uint32_t* row = pixels + static_cast<size_t>(y) * explorerWidth;
    std::copy_backward(pixels + static_cast<size_t>(y) * mapWidth, pixels + static_cast<size_t>(y + 1) * mapWidth,
                       row + mapWidth);
  }
  for (int y = 0; y < pictureHeight; y++) {
    std::uint32_t* right = pixels + static_cast<size_t>(y) * explorerWidth + mapWidth;
    std::fill(right, right + (explorerWidth - mapWidth), 0u);
  }
  std::fill(pixels + static_cast<size_t>(pictureHeight) * explorerWidth,
            pixels + static_cast<size_t>(explorerHeight) * explorerWidth, 0u);
  image.width = explorerWidth, image.height = explorerHeight;
}

} // namespace

ExplorerPicture composeExplorer(const Explorer& e, ExplorerParts parts) {
  ExplorerPicture picture;
  composeExplorer(e, picture, parts);
  return picture;
}

void composeExplorer(const Explorer& e, ExplorerPicture& picture, ExplorerParts parts) {
  picture.text.clear();
  Image& image = picture.image;
  const bool whole = parts == ExplorerParts::everything;
  // Room for the whole picture from the start: the map, drawn at its top
  // left, then widens in the same pixels.
  if (!image.lent)
    image.pixels.resize(whole ? static_cast<size_t>(explorerWidth) * explorerHeight
                              : static_cast<size_t>(mapWidth) * pictureHeight);
  image.width = mapWidth, image.height = pictureHeight;
  std::fill_n(image.data(), static_cast<size_t>(mapWidth) * pictureHeight, 0u);
  drawMap(image, mapSceneOf(e));
  if (!whole) return;
  // The map and the panorama are drawn alone first, so that they are the
  // same pixels with a panel or without (a ray is clipped to their edge);
  // then the picture grows around them in the same pixels.
  widenMap(image);
  labelPanorama(picture.text);
  drawTimeline(image, shownCalls(e), callCount(e.frame), e.frame.losing, missedRgb, e.asked.calls, askedRgb);
  drawPanel(image, picture.text, e);
  if (e.shown.help) drawHelp(image, picture.text);
}

MapScene mapSceneOf(const Explorer& e) {
  return {e.frame,
          shownCalls(e),
          e.playback.stepping ? e.playback.step : -1,
          e.shown.truth,
          e.shown.sweep == SweepView::both,
          e.shown.tree,
          e.edit.on,
          e.findings.triangles,
          e.asked,
          e.viewing.map};
}
