#include "visibility/visible_parts.h"

#include <algorithm>
#include <cmath>

namespace {

double angleOf(Vec2D eye, Vec2D p) { return std::atan2(double(p.y) - eye.y, double(p.x) - eye.x); }

// The directions from the eye through the vertices, by rising angle, one
// vertex standing for each.
struct Directions {
  std::vector<double> angle;
  std::vector<Vec2D> through;

  explicit Directions(Vec2D eye) {
    std::vector<std::pair<double, int>> all;
    for (int k = 0; k < vCount; k++)
      if (v[k].x != eye.x || v[k].y != eye.y) all.push_back({angleOf(eye, v[k]), k});
    std::sort(all.begin(), all.end());
    for (const auto& [a, k] : all)
      if (angle.empty() || a != angle.back()) angle.push_back(a), through.push_back(v[k]);
  }

  // Every bound of a wedge is a vertex, so its angle is in the list.
  int indexOf(Vec2D eye, Vec2D p) const {
    const auto at = std::lower_bound(angle.begin(), angle.end(), angleOf(eye, p));
    return static_cast<int>(std::min<long>(at - angle.begin(), static_cast<long>(angle.size()) - 1));
  }

  // The angle from direction a on to direction b, rising, in [0, 2 pi).
  double span(int a, int b) const {
    const double d = angle[b] - angle[a];
    return d < 0 ? d + 2 * M_PI : d;
  }
};

// Sector s runs from direction s to s + 1 (the last one round to 0). A
// wedge's angle rises from its left bound to its right one.
void markSectors(std::vector<int>& cover, int lo, int hi, int m) {
  if (lo == hi) return;
  cover[lo]++;
  cover[hi]--;
  if (lo > hi) cover[0]++, cover[m]--; // round past the last direction
}

// The runs of covered sectors as wedges under 180 degrees.
void addRuns(const Directions& d, const std::vector<char>& covered, int triangle, std::vector<VisiblePart>& out) {
  const int m = static_cast<int>(covered.size());
  int first = 0; // a sector where a run begins, so that no run wraps unseen
  while (first < m && covered[first] && covered[(first + m - 1) % m]) first++;
  if (first == m) first = 0; // every sector: any start will do
  int from = -1;
  for (int k = 0; k <= m; k++) {
    const int s = (first + k) % m;
    const bool on = k < m && covered[s];
    if (from >= 0 && (!on || d.span(from, (s + 1) % m) >= M_PI - 1e-9)) {
      out.push_back({triangle, false, Wedge{d.through[s], d.through[from]}});
      from = -1;
    }
    if (on && from < 0) from = s;
  }
}

} // namespace

std::vector<VisiblePart> visibleParts(const Visibility& truth) {
  const Directions d(truth.eye);
  const int m = static_cast<int>(d.angle.size());
  const int triangles = static_cast<int>(truth.visible.size());
  std::vector<char> whole(triangles, 0), cut(triangles, 0);
  std::vector<std::vector<int>> cover(triangles);
  for (const VisiblePiece& piece : truth.pieces) {
    if (piece.whole) {
      whole[piece.triangle] = 1;
      continue;
    }
    std::vector<int>& c = cover[piece.triangle];
    if (c.empty()) c.assign(m + 1, 0);
    markSectors(c, d.indexOf(truth.eye, piece.wedge.left), d.indexOf(truth.eye, piece.wedge.right), m);
    cut[piece.triangle] = 1;
  }
  std::vector<VisiblePart> parts;
  for (int i = 0; i < triangles; i++) {
    if (whole[i]) {
      parts.push_back({i, true, Wedge{}});
      continue;
    }
    if (!cut[i]) continue;
    std::vector<char> covered(m);
    for (int s = 0, depth = 0; s < m; s++) covered[s] = (depth += cover[i][s]) > 0;
    addRuns(d, covered, i, parts);
  }
  return parts;
}

double polygonArea(const std::vector<OutlinePoint>& polygon) {
  double twice = 0;
  for (size_t k = 0; k < polygon.size(); k++) {
    const OutlinePoint a = polygon[k], b = polygon[(k + 1) % polygon.size()];
    twice += a.y * b.x - a.x * b.y; // y grows downward: left() turns the usual sign round
  }
  return twice / 2;
}

std::vector<PartPolygon> partPolygons(const Visibility& truth) {
  std::vector<PartPolygon> polygons;
  for (const VisiblePart& part : visibleParts(truth)) {
    const VisiblePiece piece{part.triangle, part.whole, part.wedge, 0};
    std::vector<OutlinePoint> outline;
    // Clipping at a corner on the clip line gives that corner twice.
    for (const OutlinePoint p : pieceOutline(truth, piece))
      if (outline.empty() || p.x != outline.back().x || p.y != outline.back().y) outline.push_back(p);
    while (outline.size() > 1 && outline.front().x == outline.back().x && outline.front().y == outline.back().y)
      outline.pop_back();
    // A clockwise triangle of a broken mesh clips to a clockwise outline.
    if (polygonArea(outline) < 0) std::reverse(outline.begin(), outline.end());
    polygons.push_back({part.triangle, outline});
  }
  return polygons;
}

std::vector<double> degreesSeen(const Visibility& truth) {
  std::vector<double> degrees(truth.visible.size(), 0);
  for (const VisiblePart& part : visibleParts(truth))
    degrees[part.triangle] += part.whole ? wholeDegrees(truth.eye, part.triangle) : wedgeDegrees(truth.eye, part.wedge);
  return degrees;
}

double visibleDegrees(const Visibility& truth, int i) { return degreesSeen(truth)[i]; }
