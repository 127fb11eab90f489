#include "explorer/compose.h"

#include <algorithm>

#include "explorer/call_tree.h"
#include "explorer/layers.h"
#include "explorer/panel.h"
#include "explorer/panorama.h"
#include "explorer/screen_layout.h"
#include "explorer/timeline.h"
#include "platform/canvas.h"

namespace {

constexpr std::uint32_t labelRgb = 0x9090A0;

int shownCalls(const Explorer& e) { return shownStep(e.playback, static_cast<int>(e.record.calls.size())); }

// The columns drawn by the calls shown, and which of them are unseen.
std::vector<SweptColumn> shownColumns(const Explorer& e, std::vector<int>& unseen) {
  size_t count = 0;
  for (int k = 0; k < shownCalls(e); k++) count += e.record.calls[k].columns.size();
  for (const int c : e.comparison.unseenColumns)
    if (static_cast<size_t>(c) < count && e.truthShown) unseen.push_back(c);
  return std::vector<SweptColumn>(e.columns.begin(), e.columns.begin() + static_cast<long>(count));
}

// The map with its layers, and the panorama under it.
void drawPicture(Image& image, const Explorer& e) {
  // With the tree shown, what the current call changed: the frame before it against the frame after it.
  std::vector<std::uint8_t> before;
  if (e.treeShown && e.playback.stepping && e.playback.step > 0) {
    drawPartialFrame(e.record, e.playback.step - 1);
    before.assign(&canvas[0][0], &canvas[0][0] + sizeof canvas);
  }
  drawPartialFrame(e.record, shownCalls(e));
  copyCanvas(image);
  if (!before.empty())
    drawChangedPixels(image, before, std::vector<std::uint8_t>(&canvas[0][0], &canvas[0][0] + sizeof canvas));
  if (e.truthShown) drawTruthLayer(image, e.truth, e.comparison, e.columns);
  if (e.sweepView == SweepView::both) drawDifferenceLayer(image, e.difference);
  drawWarningLayer(image, e.flagged);
  if (e.editing) drawHandleLayer(image);
  if (e.treeShown) drawTreeLayer(image, e.record, shownCalls(e));
  if (e.playback.stepping) drawCallLayer(image, e.record, e.playback.step);
  drawAskedLayer(image, e.asked.triangles, e.columns, e.asked.columns);
  std::vector<int> unseen;
  const std::vector<SweptColumn> columns = shownColumns(e, unseen);
  drawPanorama(image, {panoramaTop, panoramaHeight, mapWidth}, e.record.eye, columns, unseen, e.asked.columns);
}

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
  drawPicture(picture.image, e);
  if (parts == ExplorerParts::mapAndPanorama) return picture;
  // The map and the panorama are drawn alone first, so that they are the
  // same pixels with a panel or without (a ray is clipped to their edge).
  const Image map = std::move(picture.image);
  picture.image = Image(explorerWidth, explorerHeight);
  for (int y = 0; y < map.height; y++)
    std::copy_n(map.pixels.begin() + static_cast<long>(y) * map.width, map.width,
                picture.image.pixels.begin() + static_cast<long>(y) * explorerWidth);
  labelPanorama(picture.text);
  drawTimeline(picture.image, e.playback, static_cast<int>(e.record.calls.size()), e.losing, missedRgb, e.asked.calls,
               askedRgb);
  drawPanel(picture.image, picture.text, e);
  if (e.helpShown) drawHelp(picture.image, picture.text);
  return picture;
}
