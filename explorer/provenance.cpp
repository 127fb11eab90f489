/*
 * Answers which calls produced what lies under a picture pixel, as text plus indexes to mark.
 * provenanceAt picks the source: the panorama is searched by strip column, the map first for a
 * sampled column and then for triangles. column() traces a column back to its call; triangles()
 * collects the calls whose front lies in the triangles under the point and adds a verdict when the
 * truth is shown. Call indexes are stored from 0 and told from 1.
 */
#include "explorer/provenance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "explorer/editor.h"
#include "explorer/narration.h"
#include "explorer/panorama.h"
#include "explorer/screen_layout.h"
#include "explorer/session.h"
#include "view/draw.h"

namespace {

constexpr double columnReachPixels = 3; // a column's circle has a radius of 2

// Joins with commas and a final "and": indexes 0, 3 and 7 read as "calls 1, 4 and 8".
std::string callsText(const std::vector<int>& calls) {
  std::string text;
  for (size_t k = 0; k < calls.size(); k++)
    text += (k == 0 ? "" : k + 1 == calls.size() ? " and " : ", ") + std::to_string(calls[k] + 1);
  return (calls.size() == 1 ? "call " : "calls ") + text;
}

double distance(Vec2D a, Vec2D b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

// The wall call that sampled column c, and which of its samples it is.
Provenance column(const Explorer& e, int c) {
  // Walks c down by each call's column count: with counts 0, 3 and 2, column 4 leaves 1 in call
  // index 2, told as sample 2 of call 3. This needs e.columns to list the calls' columns one call
  // after another, and c to be within it.
  int call = 0, sample = c;
  while (sample >= static_cast<int>(e.record.calls[static_cast<size_t>(call)].columns.size()))
    sample -= static_cast<int>(e.record.calls[static_cast<size_t>(call++)].columns.size());
  const SweptColumn& at = e.columns[static_cast<size_t>(c)];
  const Vec2D eye = e.record.eye;
  const double degrees = std::atan2(double(at.at.x) - eye.x, -(double(at.at.y) - eye.y)) * 180 / M_PI;
  char figures[96];
  std::snprintf(figures, sizeof figures, ", %.1f degrees round from straight up, %.2f away", degrees,
                distance(eye, at.at));
  Provenance p;
  p.calls = {call};
  p.current = call;
  p.columns = {c};
  p.triangles = {at.wall.tIdx};
  p.said = "Column " + pointText(at.at) + ": sample " + std::to_string(sample + 1) + " of " +
           std::to_string(e.record.calls[static_cast<size_t>(call)].columns.size()) + " that call " +
           std::to_string(call + 1) + " took of the wall from " + pointText(edgeStart(at.wall)) + " to " +
           pointText(edgeEnd(at.wall)) + figures + ".";
  return p;
}

// The column nearest p on the map, within the circle's reach, or -1.
int columnOnMap(const Explorer& e, Vec2D p) {
  int nearest = -1;
  // The reach is in drawn pixels, divided by sc to compare with world distances. The <= below
  // gives a tie to the later column.
  double best = columnReachPixels / sc;
  for (size_t c = 0; c < e.columns.size(); c++)
    if (const double d = distance(e.columns[c].at, p); d <= best) best = d, nearest = static_cast<int>(c);
  return nearest;
}

// The nearest column drawn at panorama x (the tallest there), or -1.
int columnOnPanorama(const Explorer& e, int x) {
  // A bar is one pixel wide, so a column one pixel to either side of x is accepted too.
  int nearest = -1;
  double best = 1e300;
  for (size_t c = 0; c < e.columns.size(); c++)
    if (std::abs(panoramaColumn(mapWidth, e.record.eye, e.columns[c].at) - x) <= 1)
      if (const double d = distance(e.columns[c].at, e.record.eye); d < best) best = d, nearest = static_cast<int>(c);
  return nearest;
}

// Causes are tried from the most exact to the least: a recorded losing call, then the safety
// limit, then a view that narrowed to nothing.
std::string whyLost(const Explorer& e, int triangle) {
  for (const LosingCall& l : e.losing) {
    if (l.missed != triangle) continue;
    const SweepCall& call = e.record.calls[static_cast<size_t>(l.call)];
    return " The eye sees it, but the sweep never fills it: call " + std::to_string(l.call + 1) +
           (call.how == SweepCase::right
                ? " took the far corner of the triangle before it as already passed and followed only the right edge."
                : " found that corner past the view's right side and followed only the left edge.");
  }
  if (e.record.guards) return " The eye sees it, but a safety limit cut the sweep short before it.";
  return " The eye sees it, but no call looked toward it: the view through the triangles before it had no width left.";
}

Provenance triangles(const Explorer& e, Vec2D p) {
  Provenance found;
  // Within a pixel's width of a shared edge both triangles are found, which is why the text below
  // can speak of the edge between them.
  for (int i = 0; i < tCount; i++)
    if (distanceToTriangle(i, p) <= 1.0 / sc) found.triangles.push_back(i);
  if (found.triangles.empty()) return found;
  // Calls are the outer loop so that the list stays in call order and its back is the latest.
  for (size_t k = 0; k < e.record.calls.size(); k++)
    for (const int i : found.triangles)
      if (e.record.calls[k].front.tIdx == i) found.calls.push_back(static_cast<int>(k));
  std::string names;
  for (size_t k = 0; k < found.triangles.size(); k++) names += (k ? " and " : "") + std::to_string(found.triangles[k]);
  found.said = (found.triangles.size() == 1 ? "Triangle " : "The edge between triangles ") + names + ": ";
  if (!found.calls.empty()) {
    found.current = found.calls.back();
    found.said += "filled by " + callsText(found.calls) + "; the last, now current, " +
                  std::string(e.record.calls[static_cast<size_t>(found.current)].how == SweepCase::wall
                                  ? "sampled one of its walls."
                                  : "looked on through one of its edges.");
  } else {
    found.said += "no call reached it.";
  }
  if (!e.truthShown) return found;
  for (const int i : found.triangles) {
    const bool seen = e.truth.visible[static_cast<size_t>(i)];
    // found.calls mixes the calls of the triangles found, so filling is checked again for this one
    // alone.
    const bool filled = std::any_of(found.calls.begin(), found.calls.end(),
                                    [&](int c) { return e.record.calls[static_cast<size_t>(c)].front.tIdx == i; });
    if (seen && !filled) {
      found.said += whyLost(e, i);
      // The losing call did not fill the triangle, but it is added and made current so that the
      // steps go to where the chain broke.
      for (const LosingCall& l : e.losing)
        if (l.missed == i) found.current = l.call, found.calls.push_back(l.call);
    } else if (!seen && filled) {
      found.said += " The eye cannot see it: over-filled.";
    }
  }
  return found;
}

} // namespace

Provenance provenanceAt(const Explorer& e, int x, int y) {
  if (x < 0 || x >= mapWidth || y < 0 || y >= pictureHeight) return {};
  if (y >= panoramaTop) {
    const int c = columnOnPanorama(e, x);
    return c < 0 ? Provenance{"No column was drawn in this direction.", {}, {}, {}, -1} : column(e, c);
  }
  const Vec2D p = eyeAtPixel(x, y);
  // A column stands on a triangle's wall, so testing triangles first would hide it.
  if (const int c = columnOnMap(e, p); c >= 0) return column(e, c);
  Provenance found = triangles(e, p);
  if (found.triangles.empty()) found.said = "Nothing of the world is here.";
  return found;
}
