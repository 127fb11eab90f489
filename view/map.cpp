// The map under the sweep: the background and every triangle's edges. It
// depends on the world's tables alone, so it is drawn once and copied into
// every frame after that until the tables change.
#include <cstdint>
#include <cstring>

#include "canvas/canvas.h"
#include "view/draw.h"

namespace {

// The tables the map was drawn from, compared whole: cheaper than the
// lines they stand for, and no change to any of them can slip by.
struct MapSource {
  Vec2D vertices[vertexNo];
  int triangles[triangleNo][3];
  int walls[triangleNo][3];
  int triangleCount;
};

MapSource drawnFrom;
bool mapKept = false;
unsigned long mapVersion = 0; // changed with every map kept
std::uint8_t mapPixels[screenHeight][screenWidth];

// Bit for bit, so that a vertex at NaN counts as unchanged.
std::uint32_t bits(float f) {
  std::uint32_t b = 0;
  std::memcpy(&b, &f, sizeof b);
  return b;
}
bool sameBits(float a, float b) { return bits(a) == bits(b); }

bool sameVertices() {
  for (int k = 0; k < vertexNo; k++)
    if (!sameBits(drawnFrom.vertices[k].x, v[k].x) || !sameBits(drawnFrom.vertices[k].y, v[k].y)) return false;
  return true;
}

bool sameSource() {
  return mapKept && drawnFrom.triangleCount == tCount && sameVertices() &&
         std::memcmp(drawnFrom.triangles, t, sizeof t) == 0 && std::memcmp(drawnFrom.walls, w, sizeof w) == 0;
}

void keepMap() {
  std::memcpy(drawnFrom.vertices, v, sizeof v);
  std::memcpy(drawnFrom.triangles, t, sizeof t);
  std::memcpy(drawnFrom.walls, w, sizeof w);
  drawnFrom.triangleCount = tCount;
  std::memcpy(mapPixels, canvas, sizeof mapPixels);
  mapKept = true;
  mapVersion++;
}

} // namespace

void drawMap() {
  if (canvasMuted) {
    clearScreen();
    return;
  }
  if (sameSource()) {
    setbkcolor(backgroundColor);
    copyToCanvas(mapPixels, mapVersion);
    // The drawing colour as the map's last edge leaves it: a fill outlines in it.
    if (tCount > 0) setcolor(w[tCount - 1][2] ? wireWallColor : wireOpenColor);
    return;
  }
  clearScreen();
  drawTriangles();
  keepMap();
}
