/*
 * Draws explanatory layers over the map's picture, scaling world positions by sc to pixels. One
 * layer shows a single recorded sweep call as two rays from the eye and its front edge. The other
 * tints what is truly visible, then the missed and overfilled triangles, then crosses the unseen
 * columns, so later marks lie over earlier ones.
 */
#include "explorer/layers.h"

#include <algorithm>
#include <cmath>

#include "view/draw.h"
#include "visibility/visible_parts.h"

namespace {

OutlinePoint onPicture(Vec2D p) { return {double(p.x) * sc, double(p.y) * sc}; }

// From the eye through p and on, far past the picture's edge.
void drawRay(Image& image, Vec2D eye, Vec2D p, std::uint32_t rgb) {
  const OutlinePoint from = onPicture(eye), through = onPicture(p);
  const double far = 4.0 * (image.width + image.height);
  // Dividing by the larger of the two extents moves the end exactly far pixels along the dominant
  // axis. On an 800 x 600 picture far is 5600, so a direction of (10, 5) ends 5600 across and 2800
  // down.
  const double dx = through.x - from.x, dy = through.y - from.y;
  const double length = std::max(std::abs(dx), std::abs(dy));
  if (length == 0) return;
  drawSegment(image, from.x, from.y, from.x + dx / length * far, from.y + dy / length * far, rgb);
}

std::vector<OutlinePoint> trianglePicture(int i) {
  return {onPicture(v[t[i][0]]), onPicture(v[t[i][1]]), onPicture(v[t[i][2]])};
}

} // namespace

// calls counts from 1: the call shown is the last of the first calls made, and 0 or a number past
// the record draws nothing.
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
  // Each layer is marked first and blended once: on a broken mesh the
  // truth has up to tens of thousands of pieces, each as large as the map.
  Mask seen(image.width, image.height);
  for (const VisiblePart& part : visibleParts(truth)) {
    if (part.whole) {
      markConvex(seen, trianglePicture(part.triangle));
      continue;
    }
    std::vector<OutlinePoint> outline = wedgeOutline(part.triangle, truth.eye, part.wedge);
    for (OutlinePoint& p : outline) p = {p.x * sc, p.y * sc};
    markConvex(seen, outline);
  }
  blendMask(image, seen, truthRgb, 90);
  // Triangles that overlap or share border pixels are tinted evenly, since a pixel marked twice is
  // still one mark.
  const auto blendTriangles = [&image](const std::vector<int>& triangles, std::uint32_t rgb) {
    Mask marked(image.width, image.height);
    for (const int i : triangles) markConvex(marked, trianglePicture(i));
    blendMask(image, marked, rgb, 150);
  };
  blendTriangles(comparison.missed, missedRgb);
  blendTriangles(comparison.overfilled, overfilledRgb);
  Mask crosses(image.width, image.height);
  for (const int c : comparison.unseenColumns) {
    const OutlinePoint p = onPicture(columns[c].at);
    // The test is negated so that a not-a-number fails it too; either kind of value would make the
    // casts to int below undefined.
    if (!(std::fabs(p.x) < 1e6 && std::fabs(p.y) < 1e6)) continue; // far off the picture, or not a number
    const int x = static_cast<int>(std::floor(p.x)), y = static_cast<int>(std::floor(p.y));
    for (int d = -3; d <= 3; d++) markPixel(crosses, x + d, y + d), markPixel(crosses, x + d, y - d);
  }
  blendMask(image, crosses, unseenRgb, 255);
}
