// A frame's sweep drawn once it is done rather than call by call, so that
// what a later call draws over anyway is left out: a triangle the sweep
// reaches again is filled and outlined only the last time, and an edge that
// two triangles share is drawn only by the later of them. The rest is drawn
// in the order it came, so the canvas ends the same, pixel for pixel: each
// part left out has every one of its pixels drawn over later by the same
// part again. On a maze about half a frame's fills and two thirds of its
// lines go.
#pragma once

#include <cstdint>

#include "canvas/canvas.h"

// From now on fillSweptTriangle and drawColumn (draw.h) are held, until
// drawHeldSweep() draws them and holding stops. Nothing is held while the
// canvas is muted.
void holdSweep();
void drawHeldSweep();
extern bool sweepHolding;                        // whether it is held: read through sweepHeld() only
inline bool sweepHeld() { return sweepHolding; } // asked at every sample a sweep takes

// What is held, for draw.cpp: a swept triangle, and a column at a pixel.
// Inline, since a sweep holds one at every call and every sample.
inline void holdSweptTriangle(int i);
inline void holdColumn(int x, int y);

namespace held_detail {

// One held drawing: a swept triangle, or a run of columns (triangle -1),
// the next `columns` of those held, each at a pixel of 16 bits as
// toPixel() gives it.
struct Held {
  std::int16_t triangle;
  std::uint16_t columns = 0;
  // Once the last times are known: whether a triangle is filled, and which
  // of its edges are drawn (bit 1 << edge).
  bool fill = true;
  std::uint8_t edges = 7;
};

// At most this many drawings, and as many columns, are held: a sweep along
// walls seen end-on may sample a million times. Drawn in parts, a part
// leaves out only what a later drawing of the same part covers, which is
// as exact.
constexpr int mostHeld = 1 << 14;
extern Held drawings[mostHeld];
extern int drawingCount;
// The columns held, in order; while the last drawing held is a run of
// columns, openRun points at its count (else it is null).
extern CanvasPoint columns[mostHeld];
extern int columnCount;
extern std::uint16_t* openRun;

void drawHeldPartNow();             // draws what is held, and holds on
void holdColumnRun(CanvasPoint at); // a run of its own, drawing what is held first when full

inline void holdDrawing(Held h) {
  if (drawingCount == mostHeld) drawHeldPartNow();
  openRun = nullptr;
  drawings[drawingCount++] = h;
}

} // namespace held_detail

inline void holdSweptTriangle(int i) { held_detail::holdDrawing({static_cast<std::int16_t>(i)}); }

inline void holdColumn(int x, int y) {
  using namespace held_detail;
  const CanvasPoint at{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
  if (openRun) {
    // A column where the one just held is, with nothing held between,
    // would draw the same pixels again.
    const CanvasPoint last = columns[columnCount - 1];
    if (last.x == at.x && last.y == at.y) return;
    if (columnCount < mostHeld) { // and so the run's count fits its 16 bits
      columns[columnCount++] = at;
      ++*openRun;
      return;
    }
  }
  holdColumnRun(at);
}

// The drawing itself, in draw.cpp: triangle i's fill and those of its
// edges whose bit (1 << edge) is in edges, its corners at the pixels
// points (x0, y0, x1, y1, x2, y2); the colour a swept triangle's edge is
// drawn in.
void drawSweptTriangle(int i, const int (&points)[6], unsigned edges);
int outlineColor(int i, int edge);
