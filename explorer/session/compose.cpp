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

} // namespace

ExplorerPicture composeExplorer(const Explorer& e, ExplorerParts parts) {
  ExplorerPicture picture;
  picture.image = Image(mapWidth, pictureHeight);
  drawMap(picture.image, mapSceneOf(e));
  if (parts == ExplorerParts::mapAndPanorama) return picture;
  // The map and the panorama are drawn alone first, so that they are the
  // same pixels with a panel or without (a ray is clipped to their edge).
  const Image map = std::move(picture.image);
  picture.image = Image(explorerWidth, explorerHeight);
  for (int y = 0; y < map.height; y++)
    std::copy_n(map.pixels.begin() + static_cast<long>(y) * map.width, map.width,
                picture.image.pixels.begin() + static_cast<long>(y) * explorerWidth);
  labelPanorama(picture.text);
  drawTimeline(picture.image, shownCalls(e), callCount(e.frame), e.frame.losing, missedRgb, e.asked.calls, askedRgb);
  drawPanel(picture.image, picture.text, e);
  if (e.shown.help) drawHelp(picture.image, picture.text);
  return picture;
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
