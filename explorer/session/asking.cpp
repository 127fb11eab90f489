#include "explorer/session/asking.h"

#include <cmath>

#include "explorer/editing/editor.h"
#include "explorer/picture/panorama.h"
#include "explorer/picture/screen_layout.h"
#include "explorer/session/session.h"
#include "view/draw.h"

namespace {

constexpr double columnReachPixels = 3; // a column's circle has a radius of 2

double distance(Vec2D a, Vec2D b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

// The column nearest p on the map, within the circle's reach, or -1.
int columnOnMap(const SweptFrame& f, Vec2D p) {
  int nearest = -1;
  double best = columnReachPixels / sc;
  for (size_t c = 0; c < f.columns.size(); c++)
    if (const double d = distance(f.columns[c].at, p); d <= best) best = d, nearest = static_cast<int>(c);
  return nearest;
}

// The nearest column drawn at panorama x (the tallest there), or -1.
int columnOnPanorama(const SweptFrame& f, int x) {
  int nearest = -1;
  double best = 1e300;
  for (size_t c = 0; c < f.columns.size(); c++)
    if (std::abs(panoramaColumn(mapWidth, f.record.eye, f.columns[c].at) - x) <= 1)
      if (const double d = distance(f.columns[c].at, f.record.eye); d < best) best = d, nearest = static_cast<int>(c);
  return nearest;
}

// The triangles within a pixel of p: one, or two where p is on the edge between them.
std::vector<int> trianglesNear(Vec2D p) {
  std::vector<int> near;
  for (int i = 0; i < tCount; i++)
    if (distanceToTriangle(i, p) <= 1.0 / sc) near.push_back(i);
  return near;
}

} // namespace

Provenance provenanceAt(const Explorer& e, int x, int y) {
  if (x < 0 || x >= mapWidth || y < 0 || y >= pictureHeight) return {};
  if (y >= panoramaTop) {
    const int c = columnOnPanorama(e.frame, x);
    return c < 0 ? Provenance{"No column was drawn in this direction.", {}, {}, {}, -1} : columnProvenance(e.frame, c);
  }
  const Vec2D p = worldAtShown(e.viewing.map, x, y);
  if (const int c = columnOnMap(e.frame, p); c >= 0) return columnProvenance(e.frame, c);
  Provenance found = triangleProvenance(e.frame, trianglesNear(p), e.shown.truth);
  if (found.triangles.empty()) found.said = "Nothing of the world is here.";
  return found;
}
