#include "explorer/layers.h"

#include <algorithm>
#include <cmath>

#include "view/draw.h"

namespace {

OutlinePoint onPicture(Vec2D p) { return {double(p.x) * sc, double(p.y) * sc}; }

// From the eye through p and on, far past the picture's edge.
void drawRay(Image& image, Vec2D eye, Vec2D p, std::uint32_t rgb) {
  const OutlinePoint from = onPicture(eye), through = onPicture(p);
  const double far = 4.0 * (image.width + image.height);
  const double dx = through.x - from.x, dy = through.y - from.y;
  const double length = std::max(std::abs(dx), std::abs(dy));
  if (length == 0) return;
  drawSegment(image, from.x, from.y, from.x + dx / length * far, from.y + dy / length * far, rgb);
}

std::vector<OutlinePoint> trianglePicture(int i) {
  return {onPicture(v[t[i][0]]), onPicture(v[t[i][1]]), onPicture(v[t[i][2]])};
}

} // namespace

void drawCallLayer(Image& image, const FrameRecord& record, int calls) {
  if (calls < 1 || calls > static_cast<int>(record.calls.size())) return;
  const SweepCall& call = record.calls[calls - 1];
  drawRay(image, record.eye, call.sweepPoint, sweepRayRgb);
  drawRay(image, record.eye, call.clip, clipRayRgb);
  const OutlinePoint a = onPicture(edgeStart(call.front)), b = onPicture(edgeEnd(call.front));
  drawSegment(image, a.x, a.y, b.x, b.y, callEdgeRgb, 3);
}

void drawTruthLayer(Image& image, const Visibility& truth, const Comparison& comparison,
                    const std::vector<SweptColumn>& columns) {
  for (const VisiblePiece& piece : truth.pieces) {
    std::vector<OutlinePoint> outline;
    for (const OutlinePoint p : pieceOutline(truth, piece)) outline.push_back({p.x * sc, p.y * sc});
    fillConvex(image, outline, truthRgb, 90);
  }
  for (const int i : comparison.missed) fillConvex(image, trianglePicture(i), missedRgb, 150);
  for (const int i : comparison.overfilled) fillConvex(image, trianglePicture(i), overfilledRgb, 150);
  for (const int c : comparison.unseenColumns) {
    const OutlinePoint p = onPicture(columns[c].at);
    drawSegment(image, p.x - 3, p.y - 3, p.x + 3, p.y + 3, unseenRgb);
    drawSegment(image, p.x - 3, p.y + 3, p.x + 3, p.y - 3, unseenRgb);
  }
}
