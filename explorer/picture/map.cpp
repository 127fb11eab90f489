#include "explorer/picture/map.h"

#include <algorithm>

#include "canvas/canvas.h"
#include "explorer/picture/layers.h"
#include "explorer/picture/panorama.h"
#include "explorer/picture/screen_layout.h"
#include "view/draw.h"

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

namespace {

// Division and remainder rounded down, for offsets that run past the map's
// top or left edge.
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int floorMod(int a, int b) { return a - floorDiv(a, b) * b; }

} // namespace

MapView clampedView(int scale, int left, int top) {
  MapView view;
  view.scale = std::clamp(scale, 1, maxMapScale);
  view.left = std::clamp(left, -mapWidth / 2, view.scale * mapWidth - mapWidth / 2);
  view.top = std::clamp(top, -mapHeight / 2, view.scale * mapHeight - mapHeight / 2);
  return view;
}

MapView viewFitting(PixelBox box) {
  const int width = box.x1 - box.x0 + 1, height = box.y1 - box.y0 + 1;
  if (width <= 0 || height <= 0) return {};
  const int scale = std::min({mapWidth / width, mapHeight / height, maxMapScale});
  if (scale <= 1) return {}; // a world that fills the map stays where the program draws it
  // The box's middle, at the new scale, in the middle of the map.
  return clampedView(scale, (box.x0 + box.x1 + 1) * scale / 2 - mapWidth / 2,
                     (box.y0 + box.y1 + 1) * scale / 2 - mapHeight / 2);
}

PixelBox linkedWorldBox() {
  constexpr int margin = 3; // the eye's circle has a radius of 2
  PixelBox box{mapWidth, mapHeight, -1, -1};
  for (int i = 0; i < tCount; i++)
    for (const int k : t[i]) {
      const int x = toPixel(v[k].x), y = toPixel(v[k].y);
      box = {std::min(box.x0, x), std::min(box.y0, y), std::max(box.x1, x), std::max(box.y1, y)};
    }
  // What of it is on the drawn map: none, when the world lies off it.
  if (box.x0 > mapWidth - 1 || box.y0 > mapHeight - 1 || box.x1 < 0 || box.y1 < 0) return {0, 0, -1, -1};
  return {std::max(0, box.x0 - margin), std::max(0, box.y0 - margin), std::min(mapWidth - 1, box.x1 + margin),
          std::min(mapHeight - 1, box.y1 + margin)};
}

namespace {

// The offset at scale `to` that keeps the drawn pixel under `at` (and the
// part of it there) where it was at scale `from`.
int offsetKeeping(int at, int offset, int from, int to) {
  const int drawn = floorDiv(at + offset, from), within = floorMod(at + offset, from);
  return drawn * to + (2 * within + 1) * to / (2 * from) - at;
}

} // namespace

MapView zoomedView(const MapView& view, int by, int x, int y) {
  const int scale = std::clamp(view.scale + by, 1, maxMapScale);
  x = std::clamp(x, 0, mapWidth - 1), y = std::clamp(y, 0, mapHeight - 1);
  return clampedView(scale, offsetKeeping(x, view.left, view.scale, scale),
                     offsetKeeping(y, view.top, view.scale, scale));
}

MapView pannedView(const MapView& view, int dx, int dy) {
  return clampedView(view.scale, view.left - dx, view.top - dy);
}

Vec2D worldAtShown(const MapView& view, int x, int y) {
  const float across = static_cast<float>(view.scale * sc);
  return Vec2D((static_cast<float>(x + view.left) + 0.5f) / across, (static_cast<float>(y + view.top) + 0.5f) / across);
}

int drawnColumn(const MapView& view, int x) { return floorDiv(x + view.left, view.scale); }
int drawnRow(const MapView& view, int y) { return floorDiv(y + view.top, view.scale); }

void showThroughView(Image& image, const MapView& view) {
  if (view == MapView{}) return;
  // Only the drawn pixels the view reaches are set aside: at scale k, a
  // k-th of the map each way, instead of a copy of all of it.
  const int c0 = std::clamp(drawnColumn(view, 0), 0, mapWidth - 1);
  const int c1 = std::clamp(drawnColumn(view, mapWidth - 1), 0, mapWidth - 1);
  const int r0 = std::clamp(drawnRow(view, 0), 0, mapHeight - 1);
  const int r1 = std::clamp(drawnRow(view, mapHeight - 1), 0, mapHeight - 1);
  const int across = c1 - c0 + 1;
  std::vector<std::uint32_t> drawn(static_cast<size_t>(across) * (r1 - r0 + 1));
  for (int y = r0; y <= r1; y++)
    std::copy_n(image.data() + static_cast<size_t>(y) * image.width + c0, across,
                drawn.begin() + static_cast<long>(y - r0) * across);
  for (int y = 0; y < mapHeight; y++) {
    const int row = drawnRow(view, y);
    std::uint32_t* to = image.data() + static_cast<size_t>(y) * image.width;
    for (int x = 0; x < mapWidth; x++) {
      const int column = drawnColumn(view, x);
      const bool onMap = row >= 0 && row < mapHeight && column >= 0 && column < mapWidth;
      to[x] = onMap ? drawn[static_cast<size_t>(row - r0) * across + (column - c0)] : pastTheMapRgb;
    }
  }
}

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
  showThroughView(image, s.view);
  std::vector<int> unseen;
  const std::vector<SweptColumn> columns = shownColumns(s, unseen);
  drawPanorama(image, {panoramaTop, panoramaHeight, mapWidth}, record.eye, columns, unseen, s.asked.columns);
}
