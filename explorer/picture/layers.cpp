#include "explorer/picture/layers.h"

#include <algorithm>
#include <cmath>

#include "canvas/drawing.h"
#include "explorer/record/call_tree.h"
#include "view/draw.h"
#include "visibility/visible_parts.h"
#include "world/topology.h"

namespace {

OutlinePoint onPicture(Vec2D p) { return {double(p.x) * sc, double(p.y) * sc}; }

// From the eye through p and on, far past the picture's edge.
void drawRay(Image& image, Vec2D eye, Vec2D p, std::uint32_t rgb) {
  const OutlinePoint from = onPicture(eye), through = onPicture(p);
  // One length for every picture size, so that a ray lands on the same
  // pixels of the map whether or not the picture has a panel beside it.
  constexpr double far = 8192;
  const double dx = through.x - from.x, dy = through.y - from.y;
  const double length = std::max(std::abs(dx), std::abs(dy));
  if (length == 0) return;
  drawSegment(image, from.x, from.y, from.x + dx / length * far, from.y + dy / length * far, rgb);
}

// Where the ray from the eye through p meets the line of wall, on the
// picture; a bound of the wedge a wall is seen through always does.
OutlinePoint onWallLine(Vec2D eye, Vec2D p, Edge wall) {
  const Vec2D a = edgeStart(wall), b = edgeEnd(wall);
  const double dx = double(p.x) - eye.x, dy = double(p.y) - eye.y;
  const double ex = double(b.x) - a.x, ey = double(b.y) - a.y;
  const double across = dx * ey - dy * ex;
  if (across == 0) return onPicture(p);
  const double s = ((double(a.x) - eye.x) * ey - (double(a.y) - eye.y) * ex) / across;
  return {(eye.x + s * dx) * sc, (eye.y + s * dy) * sc};
}

// The stretch of each bare wall the eye sees, thick: where its columns
// should have been.
void drawBareWalls(Image& image, const Visibility& truth, const BareWalls& bare) {
  // By edge, since a broken mesh can see thousands of walls, every one bare.
  const auto slot = [](Edge e) { return static_cast<size_t>(e.tIdx) * 3 + static_cast<size_t>(e.eIdx); };
  std::vector<char> isBare(static_cast<size_t>(tCount) * 3, 0);
  for (const Edge& e : bare.walls) isBare[slot(e)] = 1;
  for (const SeenWall& seen : truth.walls) {
    if (!isBare[slot(seen.wall)]) continue;
    const OutlinePoint a = onWallLine(truth.eye, seen.wedge.right, seen.wall);
    const OutlinePoint b = onWallLine(truth.eye, seen.wedge.left, seen.wall);
    drawSegment(image, a.x, a.y, b.x, b.y, bareWallRgb, 3);
  }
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
                    const std::vector<SweptColumn>& columns, const BareWalls& bare) {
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
  const auto blendTriangles = [&image](const std::vector<int>& triangles, std::uint32_t rgb) {
    Mask marked(image.width, image.height);
    for (const int i : triangles) markConvex(marked, trianglePicture(i));
    blendMask(image, marked, rgb, 150);
  };
  blendTriangles(comparison.missed, missedRgb);
  blendTriangles(comparison.overfilled, overfilledRgb);
  drawBareWalls(image, truth, bare);
  Mask crosses(image.width, image.height);
  for (const int c : comparison.unseenColumns) {
    const OutlinePoint p = onPicture(columns[c].at);
    if (!(std::fabs(p.x) < 1e6 && std::fabs(p.y) < 1e6)) continue; // far off the picture, or not a number
    const int x = static_cast<int>(std::floor(p.x)), y = static_cast<int>(std::floor(p.y));
    for (int d = -3; d <= 3; d++) markPixel(crosses, x + d, y + d), markPixel(crosses, x + d, y - d);
  }
  blendMask(image, crosses, unseenRgb, 255);
}

namespace {

// Triangles hatched with lines a few pixels apart, rising or falling.
void hatchTriangles(Image& image, const std::vector<int>& triangles, std::uint32_t rgb, bool rising) {
  Mask marked(image.width, image.height);
  for (const int i : triangles) markConvex(marked, trianglePicture(i));
  eachMarked(marked, [&](int x, int y) {
    if ((rising ? x + y : x - y + image.height) % 5 < 2) blendPixel(image, x, y, rgb, 255);
  });
}

void squares(Image& image, const std::vector<Vec2D>& columns, std::uint32_t rgb) {
  for (const Vec2D at : columns) {
    const OutlinePoint p = onPicture(at);
    if (!(std::fabs(p.x) < 1e6 && std::fabs(p.y) < 1e6)) continue; // far off the picture, or not a number
    const int x = static_cast<int>(std::floor(p.x)), y = static_cast<int>(std::floor(p.y));
    for (int d = -3; d <= 3; d++) {
      blendPixel(image, x + d, y - 3, rgb, 255), blendPixel(image, x + d, y + 3, rgb, 255);
      blendPixel(image, x - 3, y + d, rgb, 255), blendPixel(image, x + 3, y + d, rgb, 255);
    }
  }
}

} // namespace

void drawDifferenceLayer(Image& image, const SweepDifference& difference) {
  hatchTriangles(image, difference.onlySecondFills, soundOnlyRgb, true);
  hatchTriangles(image, difference.onlyFirstFills, designedOnlyRgb, false);
  squares(image, difference.onlySecondColumns, soundOnlyRgb);
  squares(image, difference.onlyFirstColumns, designedOnlyRgb);
}

void drawWarningLayer(Image& image, const std::vector<int>& triangles) {
  std::vector<int> inWorld;
  for (const int i : triangles)
    if (i >= 0 && i < tCount) inWorld.push_back(i);
  hatchTriangles(image, inWorld, warningRgb, false);
  for (const int i : inWorld)
    for (int k = 0; k < 3; k++) {
      const OutlinePoint a = onPicture(v[t[i][k]]), b = onPicture(v[t[i][(k + 1) % 3]]);
      drawSegment(image, a.x, a.y, b.x, b.y, warningRgb, 2);
    }
}

void drawHandleLayer(Image& image) {
  std::vector<char> used(static_cast<size_t>(vCount), 0);
  for (int i = 0; i < tCount; i++)
    for (int k = 0; k < 3; k++)
      if (t[i][k] >= 0 && t[i][k] < vCount) used[static_cast<size_t>(t[i][k])] = 1;
  for (int k = 0; k < vCount; k++) {
    const OutlinePoint p = onPicture(v[k]);
    if (!used[static_cast<size_t>(k)] || !(std::fabs(p.x) < 1e6 && std::fabs(p.y) < 1e6)) continue;
    const int x = static_cast<int>(std::floor(p.x)), y = static_cast<int>(std::floor(p.y));
    fillRect(image, x - 3, y - 3, 7, 7, handleRgb); // a hollow square, black inside, on any background
    fillRect(image, x - 2, y - 2, 5, 5, 0x000000);
  }
}

void drawAskedLayer(Image& image, const std::vector<int>& triangles, const std::vector<SweptColumn>& columns,
                    const std::vector<int>& marked) {
  for (const int i : triangles)
    if (i >= 0 && i < tCount)
      for (int k = 0; k < 3; k++) {
        const OutlinePoint a = onPicture(v[t[i][k]]), b = onPicture(v[t[i][(k + 1) % 3]]);
        drawSegment(image, a.x, a.y, b.x, b.y, askedRgb, 3);
      }
  for (const int c : marked) {
    if (c < 0 || static_cast<size_t>(c) >= columns.size()) continue;
    const OutlinePoint p = onPicture(columns[static_cast<size_t>(c)].at);
    if (!(std::fabs(p.x) < 1e6 && std::fabs(p.y) < 1e6)) continue;
    const int x = static_cast<int>(std::floor(p.x)), y = static_cast<int>(std::floor(p.y));
    for (int d = -5; d <= 5; d++) // a square ring, five pixels out
      blendPixel(image, x + d, y - 5, askedRgb, 255), blendPixel(image, x + d, y + 5, askedRgb, 255),
          blendPixel(image, x - 5, y + d, askedRgb, 255), blendPixel(image, x + 5, y + d, askedRgb, 255);
  }
}

namespace {

OutlinePoint middleOnPicture(int triangle) {
  const Vec2D c = centerOfGravity(triangle);
  return {double(c.x) * sc, double(c.y) * sc};
}

} // namespace

void drawTreeLayer(Image& image, const FrameRecord& record, int calls) {
  const std::vector<int> parents = callParents(record);
  for (int k = 0; k < calls && k < static_cast<int>(record.calls.size()); k++) {
    const int parent = parents[static_cast<size_t>(k)];
    const int from = parent < 0 ? record.triangle : record.calls[static_cast<size_t>(parent)].front.tIdx;
    const int to = record.calls[static_cast<size_t>(k)].front.tIdx;
    if (from < 0 || from >= tCount || to < 0 || to >= tCount || from == to) continue;
    const OutlinePoint a = middleOnPicture(from), b = middleOnPicture(to);
    drawSegment(image, a.x, a.y, b.x, b.y, treeArcRgb, k + 1 == calls ? 3 : 1);
    fillRect(image, static_cast<int>(b.x) - 1, static_cast<int>(b.y) - 1, 3, 3, treeArcRgb); // the end it went to
  }
}

void drawChangedPixels(Image& image, const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after) {
  for (int y = 0; y < screenHeight; y++)
    for (int x = 0; x < screenWidth; x++)
      if (const size_t k = static_cast<size_t>(y) * screenWidth + x; before[k] != after[k])
        blendPixel(image, x, y, changedRgb, 110);
}
