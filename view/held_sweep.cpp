#include "view/held_sweep.h"

#include <cstdint>
#include <cstring>
#include <span>

#include "canvas/canvas.h"
#include "view/draw.h"

namespace held_detail {
Held drawings[mostHeld];
int drawingCount = 0;
CanvasPoint columns[mostHeld];
int columnCount = 0;
std::uint16_t* openRun = nullptr;
} // namespace held_detail

using namespace held_detail;

namespace {

// Marks of the current pass, stamped so that they need clearing only once
// in 255 passes: a triangle or a vertex pair's edge counts as met when it
// holds `pass`. A byte each keeps the table of pairs small enough to stay
// in the nearest cache.
std::uint8_t pass = 0;
std::uint8_t triangleMet[triangleNo];
std::uint8_t edgeMet[vertexNo][vertexNo];

void newPass() {
  if (++pass == 0) {
    std::memset(triangleMet, 0, sizeof triangleMet);
    std::memset(edgeMet, 0, sizeof edgeMet);
    pass = 1;
  }
}

// Whether this is the last time (walking back from the end, the first)
// the mark is met.
bool firstMet(std::uint8_t& mark) {
  const bool first = mark != pass;
  mark = pass;
  return first;
}

// Walking back from the end: which triangles and edges are drawn for the
// last time where they are. An edge is known by its two vertices, whose
// pixels are its line's ends: a line and its reverse are the same pixels.
void keepOnlyLastTimes() {
  newPass();
  for (Held* it = drawings + drawingCount; it-- != drawings;) {
    if (it->triangle < 0) continue;
    const int i = it->triangle;
    it->edges = 0;
    it->fill = firstMet(triangleMet[i]);
    if (!it->fill) continue;
    for (int j = 0; j < 3; j++) {
      const int a = t[i][j], b = t[i][(j + 1) % 3];
      if (firstMet(a < b ? edgeMet[a][b] : edgeMet[b][a])) it->edges |= 1u << j;
    }
  }
}

// Worked out anew for each triangle drawn: cheaper than asking whether a
// corner's pixel is known, which a branch cannot foretell.
void cornerPixels(int i, int (&points)[6]) {
  for (int k = 0; k < 3; k++) {
    const Vec2D at = v[t[i][k]];
    points[2 * k] = toPixel(at.x), points[2 * k + 1] = toPixel(at.y);
  }
}

} // namespace

bool sweepHolding = false;

namespace {

void clearHeld() { drawingCount = 0, columnCount = 0, openRun = nullptr; }

} // namespace

void holdSweep() { sweepHolding = true, clearHeld(); }

namespace {

// Draws what is held, leaving out what it draws again later, and holds on.
void drawHeldPart() {
  keepOnlyLastTimes();
  bool inColumnColor = false; // the drawing colour is columnColor
  const CanvasPoint* run = columns;
  for (const Held& h : std::span(drawings, static_cast<size_t>(drawingCount))) {
    if (h.triangle < 0) {
      // Straight to the circles: two columns at one pixel with nothing
      // drawn between them draw the same pixels twice, no more.
      if (!inColumnColor) setcolor(columnColor), inColumnColor = true;
      smallCircles(run, h.columns);
      run += h.columns;
    } else if (h.fill) {
      int points[6];
      cornerPixels(h.triangle, points);
      drawSweptTriangle(h.triangle, points, h.edges);
      inColumnColor = false;
    }
  }
  // The drawing colour as the last of them, drawn in full, would leave it.
  if (drawingCount > 0) {
    const Held& last = drawings[drawingCount - 1];
    setcolor(last.triangle < 0 ? columnColor : outlineColor(last.triangle, 2));
  }
  clearHeld();
}

} // namespace

void held_detail::drawHeldPartNow() { drawHeldPart(); }

void held_detail::holdColumnRun(CanvasPoint at) {
  if (columnCount == mostHeld) drawHeldPart();
  holdDrawing({-1, 1});
  openRun = &drawings[drawingCount - 1].columns;
  columns[columnCount++] = at;
}

void drawHeldSweep() {
  sweepHolding = false;
  drawHeldPart();
}
