#include "meshes/outline.h"

#include <cstddef>
#include <numeric>

using std::size_t;

double turn(Vec2D a, Vec2D b, Vec2D c) {
  return (double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x);
}

double outlineArea(const std::vector<Vec2D>& outline) {
  double area = 0;
  for (size_t k = 1; k + 1 < outline.size(); k++) area += turn(outline[0], outline[k], outline[k + 1]);
  return area;
}

namespace {

using Cut = std::vector<std::array<int, 3>>;

// How often the sign of one coordinate of the edges' directions changes on
// the way round; steps along the other axis alone are passed over.
int directionChanges(const std::vector<Vec2D>& outline, bool alongX) {
  std::vector<bool> rising;
  for (size_t k = 0; k < outline.size(); k++) {
    const Vec2D a = outline[k], b = outline[(k + 1) % outline.size()];
    const double step = alongX ? double(b.x) - a.x : double(b.y) - a.y;
    if (step != 0) rising.push_back(step > 0);
  }
  int changes = 0;
  for (size_t k = 0; k < rising.size(); k++) changes += rising[k] != rising[(k + 1) % rising.size()];
  return changes;
}

// Every corner turns strictly the outline's way, and it goes round once: a
// star's corners all turn one way too, but its edges swing back and forth.
bool isConvex(const std::vector<Vec2D>& outline, double sign) {
  const size_t n = outline.size();
  for (size_t k = 0; k < n; k++)
    if (turn(outline[(k + n - 1) % n], outline[k], outline[(k + 1) % n]) * sign <= 0) return false;
  return directionChanges(outline, true) <= 2 && directionChanges(outline, false) <= 2;
}

Cut fan(size_t corners) {
  Cut cut;
  for (size_t k = 1; k + 1 < corners; k++) cut.push_back({0, static_cast<int>(k), static_cast<int>(k + 1)});
  return cut;
}

// Whether the corner at ring position c is an ear: it turns the outline's
// way, and no other corner lies in or on the triangle it cuts off.
bool isEar(const std::vector<Vec2D>& outline, const std::vector<int>& ring, size_t c, double sign) {
  const size_t m = ring.size(), a = (c + m - 1) % m, b = (c + 1) % m;
  const Vec2D pa = outline[ring[a]], pc = outline[ring[c]], pb = outline[ring[b]];
  if (turn(pa, pc, pb) * sign <= 0) return false;
  for (size_t o = 0; o < m; o++) {
    if (o == a || o == b || o == c) continue;
    const Vec2D q = outline[ring[o]];
    if (turn(pa, pc, q) * sign >= 0 && turn(pc, pb, q) * sign >= 0 && turn(pb, pa, q) * sign >= 0) return false;
  }
  return true;
}

Cut clipEars(const std::vector<Vec2D>& outline, double sign) {
  std::vector<int> ring(outline.size());
  std::iota(ring.begin(), ring.end(), 0);
  Cut cut;
  while (ring.size() > 3) {
    size_t ear = 0;
    while (ear < ring.size() && !isEar(outline, ring, ear, sign)) ear++;
    if (ear == ring.size()) return {};
    const size_t m = ring.size();
    cut.push_back({ring[(ear + m - 1) % m], ring[ear], ring[(ear + 1) % m]});
    ring.erase(ring.begin() + static_cast<long>(ear));
  }
  if (turn(outline[ring[0]], outline[ring[1]], outline[ring[2]]) * sign <= 0) return {};
  cut.push_back({ring[0], ring[1], ring[2]});
  return cut;
}

} // namespace

std::vector<std::array<int, 3>> cutIntoTriangles(const std::vector<Vec2D>& outline, double sign) {
  return isConvex(outline, sign) ? fan(outline.size()) : clipEars(outline, sign);
}
