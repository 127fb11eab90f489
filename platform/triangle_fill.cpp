#include "platform/triangle_fill.h"

#include <algorithm>
#include <cstring>

#include "platform/canvas.h"

namespace {

long long floorDiv(long long num, long long den) { return num / den - ((num % den != 0) && (num < 0)); }

// Where one edge crosses the current row, as q + r / den with 0 <= r < den,
// and how that changes from one row to the next.
struct EdgeWalk {
  long long q, r, den, stepQ, stepR;

  // The edge from (xa, ya) down to (xb, yb), ya < yb, at row y.
  EdgeWalk(long long xa, long long ya, long long xb, long long yb, long long y)
      : q(floorDiv(xa * (yb - ya) + (y - ya) * (xb - xa), yb - ya)),
        r(xa * (yb - ya) + (y - ya) * (xb - xa) - q * (yb - ya)), den(yb - ya), stepQ(floorDiv(xb - xa, den)),
        stepR((xb - xa) - stepQ * den) {}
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
  // Exactly: this crossing lies left of other's.
  bool leftOf(const EdgeWalk& other) const { return q != other.q ? q < other.q : r * other.den < other.r * den; }
};

// Fills rows [from, to) between two edges.
void fillBetween(EdgeWalk a, EdgeWalk b, long long from, long long to, std::uint8_t color) {
  for (long long y = from; y < to; y++) {
    const bool aLeft = a.leftOf(b);
    const EdgeWalk& l = aLeft ? a : b;
    const EdgeWalk& r = aLeft ? b : a;
    fillCanvasSpan(static_cast<long>(y), static_cast<long>(l.ceilX()), static_cast<long>(r.floorX()), color);
    a.nextRow();
    b.nextRow();
  }
}

struct Corner {
  long long x, y;
};

} // namespace

void fillCanvasSpan(long y, long x0, long x1, std::uint8_t color) {
  if (y < 0 || y >= screenHeight) return;
  x0 = std::max(x0, 0L);
  x1 = std::min(x1, static_cast<long>(screenWidth - 1));
  if (x0 <= x1) std::memset(&canvas[y][x0], color, static_cast<size_t>(x1 - x0 + 1));
}

void fillTriangleRows(const int* xy, std::uint8_t color) {
  Corner c[3] = {{xy[0], xy[1]}, {xy[2], xy[3]}, {xy[4], xy[5]}};
  std::sort(c, c + 3, [](const Corner& a, const Corner& b) { return a.y < b.y; });
  const Corner top = c[0], mid = c[1], bottom = c[2];
  if (top.y == bottom.y) return; // every edge horizontal: no row centre crossed
  // Rows on the canvas only; each edge covers rows [upper end, lower end).
  const long long first = std::max(top.y, 0LL);
  const long long last = std::min(bottom.y, static_cast<long long>(screenHeight)); // exclusive
  if (first >= last) return;
  const EdgeWalk longEdge(top.x, top.y, bottom.x, bottom.y, first);
  if (first < mid.y) {
    const long long upperEnd = std::min(mid.y, last);
    fillBetween(longEdge, EdgeWalk(top.x, top.y, mid.x, mid.y, first), first, upperEnd, color);
  }
  if (mid.y < last && mid.y < bottom.y) {
    const long long from = std::max(mid.y, first);
    fillBetween(EdgeWalk(top.x, top.y, bottom.x, bottom.y, from), EdgeWalk(mid.x, mid.y, bottom.x, bottom.y, from),
                from, last, color);
  }
}
