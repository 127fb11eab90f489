#include "view/held_sweep.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "canvas/canvas.h"
#include "view/draw.h"

namespace held_detail {
CanvasPoint columns[mostColumns];
int columnCount = 0;
std::uint16_t* openRun = nullptr;
} // namespace held_detail

using namespace held_detail;

namespace {

// One held drawing: a swept triangle, or a run of columns (triangle -1),
// the next `columns` of those held (held_sweep.h), each at a pixel of 16 bits as
// toPixel() gives it.
struct Held {
  std::int16_t triangle;
  std::uint16_t columns = 0;
  // Once the last times are known: whether a triangle is filled, and which
  // of its edges are drawn (bit 1 << edge).
  bool fill = true;
  std::uint8_t edges = 7;
};

// At most this many drawings, and mostColumns columns, are held: a sweep
// along walls seen end-on may sample a million times. Drawn in parts, a
// part leaves out only what a later drawing of the same part covers,
// which is as exact.
constexpr size_t mostHeld = 1 << 14;
std::vector<Held> held;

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
  for (auto it = held.rbegin(); it != held.rend(); ++it) {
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

void clearHeld() { held.clear(), columnCount = 0, openRun = nullptr; }

} // namespace

void holdSweep() { sweepHolding = true, clearHeld(); }

namespace {

// Draws what is held, leaving out what it draws again later, and holds on.
void drawHeldPart() {
  keepOnlyLastTimes();
  bool inColumnColor = false; // the drawing colour is columnColor
  const CanvasPoint* run = columns;
  for (const Held& h : held) {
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
  if (!held.empty()) setcolor(held.back().triangle < 0 ? columnColor : outlineColor(held.back().triangle, 2));
  clearHeld();
}

void hold(Held h) {
  if (held.size() == mostHeld) drawHeldPart();
  openRun = nullptr; // the vector may move
  held.push_back(h);
}

} // namespace

void holdSweptTriangle(int i) { hold({static_cast<std::int16_t>(i)}); }

void held_detail::holdColumnRun(CanvasPoint at) {
  if (columnCount == mostColumns) drawHeldPart();
  hold({-1, 1});
  openRun = &held.back().columns;
  columns[columnCount++] = at;
}

void drawHeldSweep() {
  sweepHolding = false;
  drawHeldPart();
}
