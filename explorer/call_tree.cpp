/*
 * Rebuilds the call tree of a recorded sweep from the order and depth of its calls alone, then
 * paints it over the map picture. The arcs take their starting triangles from the parents worked
 * out here, while the marks for changed pixels compare two canvases and need no tree.
 */
#include "explorer/call_tree.h"

#include "platform/graphics.h"
#include "view/draw.h"
#include "world/topology.h"

namespace {

OutlinePoint middleOnPicture(int triangle) {
  const Vec2D c = centerOfGravity(triangle);
  return {double(c.x) * sc, double(c.y) * sc};
}

} // namespace

// Depths 0, 1, 2, 1 give parents -1, 0, 1, 0: the last call finds call 0 still held at depth 0.
std::vector<int> callParents(const FrameRecord& record) {
  std::vector<int> parents(record.calls.size(), -1);
  std::vector<int> lastAtDepth; // the latest call at each depth so far
  for (size_t k = 0; k < record.calls.size(); k++) {
    const int depth = record.calls[k].depth;
    if (depth > 0 && depth - 1 < static_cast<int>(lastAtDepth.size()))
      parents[k] = lastAtDepth[static_cast<size_t>(depth - 1)];
    // A depth skipped on the way down is filled with -1, so a call just below it counts as a first
    // call.
    if (depth >= static_cast<int>(lastAtDepth.size())) lastAtDepth.resize(static_cast<size_t>(depth) + 1, -1);
    lastAtDepth[static_cast<size_t>(depth)] = static_cast<int>(k);
  }
  return parents;
}

void drawTreeLayer(Image& image, const FrameRecord& record, int calls) {
  const std::vector<int> parents = callParents(record);
  for (int k = 0; k < calls && k < static_cast<int>(record.calls.size()); k++) {
    const int parent = parents[static_cast<size_t>(k)];
    const int from = parent < 0 ? record.triangle : record.calls[static_cast<size_t>(parent)].front.tIdx;
    const int to = record.calls[static_cast<size_t>(k)].front.tIdx;
    // Both ends index the mesh, and an arc within one triangle would have no length.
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
