#include "explorer/picture/panorama.h"

#include <algorithm>
#include <cmath>

#include "canvas/canvas.h"
#include "explorer/picture/layers.h"
#include "view/draw.h"

namespace {

constexpr std::uint32_t skyRgb = 0x101018;
constexpr std::uint32_t horizonRgb = 0x383850;
constexpr double nearness = 600; // pixels of column height at one world unit away

} // namespace

int panoramaColumn(int width, Vec2D eye, Vec2D p) {
  const double dx = double(p.x) - eye.x, dy = double(p.y) - eye.y;
  const double angle = std::atan2(dx, -dy); // 0 straight up the map, clockwise positive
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

void drawPanorama(Image& image, PanoramaStrip strip, Vec2D eye, const std::vector<SweptColumn>& columns,
                  const std::vector<int>& unseen, const std::vector<int>& marked) {
  fillRect(image, 0, strip.top, strip.width, strip.height, skyRgb);
  const int middle = strip.top + strip.height / 2;
  fillRect(image, 0, middle, strip.width, 1, horizonRgb);
  for (const PanoramaLabel& label : panoramaLabels(strip.width)) fillRect(image, label.x, strip.top, 1, 6, horizonRgb);
  std::vector<char> isUnseen(columns.size(), 0);
  for (const int c : unseen) isUnseen[c] = 1;
  for (size_t c = 0; c < columns.size(); c++) {
    const double distance = std::hypot(double(columns[c].at.x) - eye.x, double(columns[c].at.y) - eye.y);
    const int half = static_cast<int>(std::min(strip.height / 2.0 - 2, nearness / std::max(distance, 1e-9) / 2));
    const int x = panoramaColumn(strip.width, eye, columns[c].at);
    fillRect(image, x, middle - half, 1, 2 * half + 1, isUnseen[c] ? unseenRgb : palette[columnColor]);
  }
  for (const int c : marked)
    if (c >= 0 && static_cast<size_t>(c) < columns.size())
      fillRect(image, panoramaColumn(strip.width, eye, columns[static_cast<size_t>(c)].at), strip.top, 1, strip.height,
               askedRgb);
}
