#include "view/draw.h"

#include <cmath>

#include "canvas/canvas.h"
#include "platform/graphics.h"
#include "view/held_sweep.h"

void graphicsMode() {
  int driver = detectDriver;
  int mode = 0;
  initgraph(&driver, &mode, "");
}

void clearScreen() {
  setbkcolor(backgroundColor);
  clearviewport();
}

// While the canvas is muted (timing the sweep alone) nothing below draws,
// so the calls are skipped before they cost anything.
void drawPoint(Vec2D point, int color) {
  if (canvasMuted) return;
  setcolor(color);
  circle(toPixel(point.x), toPixel(point.y), 2);
}

void drawLine(Vec2D v1, Vec2D v2, int color) {
  if (canvasMuted) return;
  setcolor(color);
  line(toPixel(v1.x), toPixel(v1.y), toPixel(v2.x), toPixel(v2.y));
}

namespace {

void trianglePixels(int i, int (&points)[6]) {
  for (int k = 0; k < 3; k++) {
    points[2 * k] = toPixel(v[t[i][k]].x);
    points[2 * k + 1] = toPixel(v[t[i][k]].y);
  }
}

// Triangle i's edges between its corners' pixels: walls col1, open edges col2.
void outlineTriangle(int i, const int (&points)[6], int col1, int col2) {
  for (int j = 0; j < 3; j++) {
    const int k = (j + 1) % 3;
    setcolor(w[i][j] ? col1 : col2);
    line(points[2 * j], points[2 * j + 1], points[2 * k], points[2 * k + 1]);
  }
}

} // namespace

void fillTriangle(int i, int color) {
  if (canvasMuted) return;
  setfillstyle(solidFill, color);
  int points[6];
  trianglePixels(i, points);
  // Deliberately left as the old fill does it: the polygon is also outlined
  // in whatever drawing colour was set last; callers outline it again.
  fillpoly(3, points);
}

void fillSweptTriangleNow(int i) {
  int points[6];
  trianglePixels(i, points);
  drawSweptTriangle(i, points, 7);
}

int outlineColor(int i, int edge) { return w[i][edge] ? seenWallColor : seenOpenColor; }

void drawSweptTriangle(int i, const int (&points)[6], unsigned edges) {
  setfillstyle(solidFill, seenFillColor);
  // The fill's own outline is left out: the outline drawn next runs along
  // the same three lines and so covers every pixel of it (or a later
  // triangle's does, for an edge left to it).
  fillTriangleInterior(points);
  for (int j = 0; j < 3; j++) {
    if (!(edges & (1u << j))) continue;
    const int k = (j + 1) % 3;
    setcolor(outlineColor(i, j));
    line(points[2 * j], points[2 * j + 1], points[2 * k], points[2 * k + 1]);
  }
}

void drawTriangle(int i, int col1, int col2) {
  if (canvasMuted) return;
  int points[6];
  trianglePixels(i, points);
  outlineTriangle(i, points, col1, col2);
}

void drawTriangles() {
  for (int i = 0; i < tCount; i++) drawTriangle(i, wireWallColor, wireOpenColor);
}

void drawEdge(Edge e, int color) { drawLine(edgeStart(e), edgeEnd(e), color); }

void drawColumnNow(int x, int y) {
  // A wall seen almost end-on may take hundreds of thousands of samples,
  // most of them at the pixel of the one before: a circle drawn again where
  // nothing was drawn since changes no pixel, so only the colour is set.
  static int lastX = 0, lastY = 0;
  static unsigned long lastChanges = ~0UL;
  setcolor(columnColor);
  if (x == lastX && y == lastY && canvasChanges == lastChanges) return;
  circle(x, y, 2);
  lastX = x, lastY = y, lastChanges = canvasChanges;
}
