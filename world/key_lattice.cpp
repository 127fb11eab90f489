#include "world/key_lattice.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double farthestOdd = (1 << 24) - 1; // every odd whole number up to here is a float

// The odd whole numbers from lo to hi, within the floats' reach.
bool oddRange(double lo, double hi, long long& first, long long& last) {
  if (!(lo <= hi)) return false; // not a number, or an empty range
  lo = std::max(lo, -farthestOdd), hi = std::min(hi, farthestOdd);
  if (lo > hi) return false;
  first = static_cast<long long>(std::ceil(lo));
  last = static_cast<long long>(std::floor(hi));
  if (first % 2 == 0) first++;
  if (last % 2 == 0) last--;
  return first <= last;
}

} // namespace

long long LatticeBox::count() const {
  if (x0 > x1 || y0 > y1) return 0;
  return ((x1 - x0) / 2 + 1) * ((y1 - y0) / 2 + 1);
}

LatticeBox latticeBetween(Vec2D lo, Vec2D hi) {
  LatticeBox box;
  if (!oddRange(lo.x, hi.x, box.x0, box.x1) || !oddRange(lo.y, hi.y, box.y0, box.y1)) return LatticeBox{};
  return box;
}

LatticeBox triangleLatticeBox(int i) {
  const Vec2D a = v[t[i][0]], b = v[t[i][1]], c = v[t[i][2]];
  return latticeBetween(Vec2D(std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y})),
                        Vec2D(std::max({a.x, b.x, c.x}), std::max({a.y, b.y, c.y})));
}
