#include "canvas/triangle_fill.h"

#include <algorithm>
#include <cstring>

#include "canvas/canvas.h"
#include "canvas/canvas_record.h"
#include "canvas/run_fill.h"

namespace {

long long floorDiv(long long num, long long den) { return num / den - ((num % den != 0) && (num < 0)); }

// Where one edge crosses the current row, as q + r / den with 0 <= r < den,
// and how that changes from one row to the next.
struct EdgeWalk {
  long long q, r, den, stepQ, stepR;

  // The edge from (xa, ya) down to (xb, yb), ya < yb, at row y >= ya.
  EdgeWalk(long long xa, long long ya, long long xb, long long yb, long long y)
      : q(xa), r(0), den(yb - ya), stepQ(floorDiv(xb - xa, yb - ya)), stepR((xb - xa) - stepQ * (yb - ya)) {
    if (y == ya) return; // at its upper end the crossing is the end itself
    const long long num = xa * den + (y - ya) * (xb - xa);
    q = floorDiv(num, den);
    r = num - q * den;
  }
  void nextRow() {
    q += stepQ;
    r += stepR;
    if (r >= den) {
      r -= den;
      q++;
    }
  }
  long long floorX() const { return q; }
  long long ceilX() const { return q + (r != 0 ? 1 : 0); }
};

// Fills rows [from, to) between two edges that do not cross there, left
// the one on the left; both are walked on to row `to`. Unless clip, every
// crossing is known to lie on the canvas.
template <bool clip>
void fillBetween(EdgeWalk& left, EdgeWalk& right, long long from, long long to, std::uint8_t color) {
  // Walked in copies: the pixel stores may alias anything, and would send
  // a walk held by reference out to memory on every row.
  // Each row's reach is kept here and noted once the rows are filled, all
  // at once: a few vector instructions instead of a load and a store on
  // every row behind its pixel stores.
  EdgeWalk l = left, r = right;
  RowReaches reach;
  std::uint8_t* row = canvas[from];
  for (long long y = from; y < to; y++, row += screenWidth) {
    long long x0 = l.ceilX(), x1 = r.floorX();
    if (clip) {
      x0 = std::max(x0, 0LL);
      x1 = std::min(x1, static_cast<long long>(screenWidth - 1));
    }
    const bool any = x0 <= x1;
    if (any) fillRun(row + x0, static_cast<size_t>(x1 - x0 + 1), color);
    reach.x0[y] = static_cast<std::int16_t>(any ? x0 : screenWidth);
    reach.x1[y] = static_cast<std::int16_t>(any ? x1 + 1 : 0);
    l.nextRow();
    r.nextRow();
  }
  // cppcheck-suppress uninitvar ; the rows noted are the rows just set
  noteDrawnRows(static_cast<int>(from), static_cast<int>(to), reach);
  left = l, right = r;
}

void fillBetween(bool clip, EdgeWalk& left, EdgeWalk& right, long long from, long long to, std::uint8_t color) {
  if (clip)
    fillBetween<true>(left, right, from, to, color);
  else
    fillBetween<false>(left, right, from, to, color);
}

struct Corner {
  long long x, y;
};

} // namespace

void fillCanvasSpan(long y, long x0, long x1, std::uint8_t color) {
  if (y < 0 || y >= screenHeight) return;
  x0 = std::max(x0, 0L);
  x1 = std::min(x1, static_cast<long>(screenWidth - 1));
  if (x0 <= x1) {
    fillRun(&canvas[y][x0], static_cast<size_t>(x1 - x0 + 1), color);
    noteDrawn(y, x0, x1);
  }
}

void fillTriangleRows(const int* xy, std::uint8_t color) {
  Corner c[3] = {{xy[0], xy[1]}, {xy[2], xy[3]}, {xy[4], xy[5]}};
  // Corners of the same row may come in either order: the edges are the same.
  if (c[1].y < c[0].y) std::swap(c[0], c[1]);
  if (c[2].y < c[1].y) std::swap(c[1], c[2]);
  if (c[1].y < c[0].y) std::swap(c[0], c[1]);
  const Corner top = c[0], mid = c[1], bottom = c[2];
  if (top.y == bottom.y) return; // every edge horizontal: no row centre crossed
  // Rows on the canvas only; each edge covers rows [upper end, lower end).
  const long long first = std::max(top.y, 0LL);
  const long long last = std::min(bottom.y, static_cast<long long>(screenHeight)); // exclusive
  if (first >= last) return;
  // Every crossing lies between the corners' columns: inside the canvas
  // when they are, and then no run needs clipping.
  const long long leftmost = std::min({top.x, mid.x, bottom.x}), rightmost = std::max({top.x, mid.x, bottom.x});
  const bool clip = leftmost < 0 || rightmost > screenWidth - 1;
  // The long edge (top to bottom) lies left of the middle corner, and so
  // of both short edges, exactly when this cross product is negative; when
  // it is zero the three are on one line and either order fills the same.
  // (In 128 bits: a product of two differences of ints needs up to 66.)
  __extension__ typedef __int128 Wide;
  const bool longLeft = Wide(bottom.x - top.x) * (mid.y - top.y) - Wide(mid.x - top.x) * (bottom.y - top.y) < 0;
  EdgeWalk longEdge(top.x, top.y, bottom.x, bottom.y, first);
  if (first < mid.y) {
    EdgeWalk upper(top.x, top.y, mid.x, mid.y, first);
    fillBetween(clip, longLeft ? longEdge : upper, longLeft ? upper : longEdge, first, std::min(mid.y, last), color);
  }
  if (mid.y < last) { // the long edge has been walked to this half's first row
    const long long from = std::max(mid.y, first);
    EdgeWalk lower(mid.x, mid.y, bottom.x, bottom.y, from);
    fillBetween(clip, longLeft ? longEdge : lower, longLeft ? lower : longEdge, from, last, color);
  }
}
