#include "world/locate.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <optional>

// Why the grid gives exactly the answers of trying every triangle: left()
// passes where (x - a.x) * (b.y - a.y) > (y - a.y) * (b.x - a.x), each side
// rounded as a float, and the left side depends on x alone, the right on y
// alone. Rounding never reverses an order, so each side, where it is a
// number, moves one way only as x (or y) grows: over a cell its largest
// (smallest) value is at one of the cell's bounds, computed exactly as
// left() computes it. A triangle is left out of a cell only when for one of
// its edges the left side's largest value there is at most the right side's
// smallest, so that the test fails at every point of the cell; bounds that
// are not numbers rule nothing out. Flat or far-flung triangles, whose test
// can pass far from their corners, simply land in many cells.

namespace {

int tryEveryTriangle(Vec2D p) {
  for (int i = 0; i < tCount; i++)
    if (holdsStrictly(i, p)) return i;
  return -1;
}

float upper(float p, float q) { return std::isnan(p) || std::isnan(q) ? NAN : std::max(p, q); }
float lower(float p, float q) { return std::isnan(p) || std::isnan(q) ? NAN : std::min(p, q); }

// count + 1 ascending bounds from low to high.
void spread(float low, float high, int count, float* bounds) {
  for (int k = 0; k <= count; k++) {
    const double at = low + (static_cast<double>(high) - low) * k / count;
    bounds[k] = std::clamp(static_cast<float>(at), low, high); // clamping keeps them ascending
  }
  bounds[count] = high;
}

// The cell k of count whose closed span [bounds[k], bounds[k + 1]] holds x.
// Precondition: bounds[0] <= x <= bounds[count].
int cellOf(float x, const float* bounds, int count) {
  const double span = static_cast<double>(bounds[count]) - bounds[0];
  int k = span > 0 ? static_cast<int>((x - static_cast<double>(bounds[0])) / span * count) : 0;
  k = std::clamp(k, 0, count - 1);
  while (k > 0 && x < bounds[k]) k--; // the guess is only a guess: the bounds decide
  while (k < count - 1 && x > bounds[k + 1]) k++;
  return k;
}

} // namespace

TriangleLocator::TriangleLocator() {
  if (tCount < fewTriangles) return; // tried in turn faster than indexed
  float x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
  for (int i = 0; i < tCount; i++)
    for (int j = 0; j < 3; j++) {
      const Vec2D c = v[t[i][j]];
      if (!std::isfinite(c.x) || !std::isfinite(c.y)) continue;
      x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
  if (!(x0 <= x1)) return; // nothing to index
  cols = rows = std::clamp(static_cast<int>(std::ceil(std::sqrt(static_cast<double>(tCount)))), 1, mostCells);
  spread(x0, x1, cols, xs);
  spread(y0, y1, rows, ys);
  std::vector<Rows> mayHold(static_cast<size_t>(tCount));
  for (size_t i = 0; i < mayHold.size(); i++) mayHold[i] = cellsThatMayHold(static_cast<int>(i));
  // Counted, then filled in ascending order, so that each cell's list is.
  firstMember.assign(static_cast<size_t>(cols) * static_cast<size_t>(rows) + 1, 0);
  for (const Rows& open : mayHold) forEachCell(open, [&](size_t cell) { firstMember[cell + 1]++; });
  for (size_t cell = 0; cell + 1 < firstMember.size(); cell++) firstMember[cell + 1] += firstMember[cell];
  members.resize(static_cast<size_t>(firstMember.back()));
  std::vector<int> filled(firstMember.begin(), firstMember.end() - 1);
  for (size_t i = 0; i < mayHold.size(); i++)
    forEachCell(mayHold[i], [&](size_t cell) { members[static_cast<size_t>(filled[cell]++)] = static_cast<short>(i); });
}

TriangleLocator::Rows TriangleLocator::cellsThatMayHold(int i) const {
  Rows open;
  open.fill(static_cast<std::uint16_t>((1u << cols) - 1));
  for (int j = 0; j < 3; j++) {
    const Vec2D a = v[t[i][j]], b = v[t[i][(j + 1) % 3]];
    const float dx = b.x - a.x, dy = b.y - a.y;
    float mostAcross[mostCells] = {}, leastDown[mostCells] = {};
    for (int c = 0; c < cols; c++) mostAcross[c] = upper((xs[c] - a.x) * dy, (xs[c + 1] - a.x) * dy);
    for (int r = 0; r < rows; r++) leastDown[r] = lower((ys[r] - a.y) * dx, (ys[r + 1] - a.y) * dx);
    for (int r = 0; r < rows; r++)
      for (int c = 0; c < cols; c++)
        if (mostAcross[c] <= leastDown[r]) open[static_cast<size_t>(r)] &= static_cast<std::uint16_t>(~(1u << c));
  }
  return open;
}

template <typename Visit> void TriangleLocator::forEachCell(const Rows& open, Visit visit) const {
  for (int r = 0; r < rows; r++)
    for (unsigned bits = open[static_cast<size_t>(r)]; bits; bits &= bits - 1) visit(cellAt(r, std::countr_zero(bits)));
}

int TriangleLocator::at(Vec2D p) const {
  // Outside the corners' box (or not a number) a point may still pass the
  // test of a flat triangle; such points are rare enough to try them all.
  if (cols == 0 || !(p.x >= xs[0] && p.x <= xs[cols] && p.y >= ys[0] && p.y <= ys[rows])) return tryEveryTriangle(p);
  const size_t cell = cellAt(cellOf(p.y, ys, rows), cellOf(p.x, xs, cols));
  for (int k = firstMember[cell]; k < firstMember[cell + 1]; k++)
    if (holdsStrictly(members[static_cast<size_t>(k)], p)) return members[static_cast<size_t>(k)];
  return -1;
}

namespace {

// The tables as currentTriangle last saw them, and its index of them once
// it has been asked twice about the same mesh.
struct Seen {
  Vec2D v[vertexNo];
  int t[triangleNo][3];
  int tCount = -1;
  std::optional<TriangleLocator> locator;
};

bool stillTheSame(const Seen& seen) {
  // Bit for bit on purpose: any change at all, even of a zero's sign, counts.
  return seen.tCount == tCount &&
         std::memcmp(seen.v, v, sizeof v) == 0 && // NOLINT(bugprone-suspicious-memory-comparison)
         std::memcmp(seen.t, t, sizeof t[0] * static_cast<size_t>(tCount)) == 0;
}

} // namespace

int currentTriangle(Vec2D eye) {
  static Seen seen;
  if (stillTheSame(seen)) {
    if (!seen.locator) seen.locator.emplace();
    return seen.locator->at(eye);
  }
  std::memcpy(seen.v, v, sizeof v);
  std::memcpy(seen.t, t, sizeof t);
  seen.tCount = tCount;
  seen.locator.reset();
  return tryEveryTriangle(eye);
}
