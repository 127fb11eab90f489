#include "explorer/picture/map.h"

#include "canvas/canvas.h"
#include "explorer/picture/layers.h"
#include "explorer/picture/panorama.h"
#include "explorer/picture/screen_layout.h"

namespace {

// The columns drawn by the calls shown, and which of them are unseen.
std::vector<SweptColumn> shownColumns(const MapScene& s, std::vector<int>& unseen) {
  size_t count = 0;
  for (int k = 0; k < s.calls; k++) count += s.frame.record.calls[static_cast<size_t>(k)].columns.size();
  for (const int c : s.frame.comparison.unseenColumns)
    if (static_cast<size_t>(c) < count && s.truth) unseen.push_back(c);
  return std::vector<SweptColumn>(s.frame.columns.begin(), s.frame.columns.begin() + static_cast<long>(count));
}

std::vector<std::uint8_t> canvasPixels() { return {&canvas[0][0], &canvas[0][0] + sizeof canvas}; }

} // namespace

void drawMap(Image& image, const MapScene& s) {
  const FrameRecord& record = s.frame.record;
  // With the tree shown, what the current call changed: the frame before it against the frame after it.
  std::vector<std::uint8_t> before;
  if (s.tree && s.currentCall > 0) {
    drawPartialFrame(record, s.currentCall - 1);
    before = canvasPixels();
  }
  drawPartialFrame(record, s.calls);
  copyCanvas(image);
  if (!before.empty()) drawChangedPixels(image, before, canvasPixels());
  if (s.truth) drawTruthLayer(image, s.frame.truth, s.frame.comparison, s.frame.columns, s.frame.bare);
  if (s.difference) drawDifferenceLayer(image, s.frame.difference);
  drawWarningLayer(image, s.flagged);
  if (s.handles) drawHandleLayer(image);
  if (s.tree) drawTreeLayer(image, record, s.calls);
  if (s.currentCall >= 0) drawCallLayer(image, record, s.currentCall);
  drawAskedLayer(image, s.asked.triangles, s.frame.columns, s.asked.columns);
  std::vector<int> unseen;
  const std::vector<SweptColumn> columns = shownColumns(s, unseen);
  drawPanorama(image, {panoramaTop, panoramaHeight, mapWidth}, record.eye, columns, unseen, s.asked.columns);
}
