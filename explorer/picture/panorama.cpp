/*
 * Unrolls the full circle of directions around the eye into a strip with a bar for each swept
 * column. panoramaColumn turns a direction into an x, and panoramaBar adds a top and height from
 * the distance. drawPanorama paints back to front: sky, horizon, ticks, bars, then the marked
 * columns over them.
 */
#include "explorer/picture/panorama.h"

#include <algorithm>
#include <cmath>

#include "canvas/canvas.h"
#include "explorer/picture/layers.h"
#include "view/draw.h"

namespace {

constexpr double nearness = 600; // pixels of column height at one world unit away

} // namespace

int panoramaColumn(int width, Vec2D eye, Vec2D p) {
  const double dx = double(p.x) - eye.x, dy = double(p.y) - eye.y;
  const double angle = std::atan2(dx, -dy); // 0 straight up the map, clockwise positive
  // The angle runs from -pi to pi and lands on 0 .. width: at width 640, straight up gives 320,
  // right gives 480, and straight down gives 640, which the last line brings back to 639.
  const double x = std::floor((angle / M_PI + 1) / 2 * width);
  // Clamped while a double: a column at infinity has no angle, and no int.
  if (!(x > 0)) return 0;
  return x < width - 1 ? static_cast<int>(x) : width - 1;
}

std::vector<PanoramaLabel> panoramaLabels(int width) {
  const char* names[] = {"down", "left", "up", "right", "down"};
  std::vector<PanoramaLabel> labels;
  for (int quarter = 0; quarter <= 4; quarter++)
    labels.push_back({std::min(width - 1, quarter * width / 4), names[quarter]});
  return labels;
}

PanoramaBar panoramaBar(PanoramaStrip strip, Vec2D eye, Vec2D at) {
  const double distance = std::hypot(double(at.x) - eye.x, double(at.y) - eye.y);
  // The floor on distance avoids dividing by zero when the eye stands on the column. In a strip
  // 120 high, distance 10 gives half 30 and a bar of 61 rows; nearer than about 5.2, half stays at
  // 58.
  const int half = static_cast<int>(std::min(strip.height / 2.0 - 2, nearness / std::max(distance, 1e-9) / 2));
  return {panoramaColumn(strip.width, eye, at), strip.top + strip.height / 2 - half, 2 * half + 1};
}

void drawPanorama(Image& image, PanoramaStrip strip, Vec2D eye, const std::vector<SweptColumn>& columns,
                  const std::vector<int>& unseen, const std::vector<int>& marked) {
  fillRect(image, 0, strip.top, strip.width, strip.height, panoramaSkyRgb);
  fillRect(image, 0, strip.top + strip.height / 2, strip.width, 1, panoramaHorizonRgb);
  for (const PanoramaLabel& label : panoramaLabels(strip.width))
    fillRect(image, label.x, strip.top, 1, 6, panoramaHorizonRgb);
  std::vector<char> isUnseen(columns.size(), 0);
  // These indexes are used unchecked, so each must name an entry of columns.
  for (const int c : unseen) isUnseen[c] = 1;
  for (size_t c = 0; c < columns.size(); c++) {
    const PanoramaBar bar = panoramaBar(strip, eye, columns[c].at);
    fillRect(image, bar.x, bar.top, 1, bar.height, isUnseen[c] ? unseenRgb : palette[columnColor]);
  }
  for (const int c : marked)
    if (c >= 0 && static_cast<size_t>(c) < columns.size())
      fillRect(image, panoramaColumn(strip.width, eye, columns[static_cast<size_t>(c)].at), strip.top, 1, strip.height,
               askedRgb);
}
