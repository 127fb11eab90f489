#include "explorer/record/provenance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "explorer/record/words.h"

namespace {

std::string callsText(const std::vector<int>& calls) {
  std::string text;
  for (size_t k = 0; k < calls.size(); k++)
    text += (k == 0 ? "" : k + 1 == calls.size() ? " and " : ", ") + std::to_string(calls[k] + 1);
  return (calls.size() == 1 ? "call " : "calls ") + text;
}

double distance(Vec2D a, Vec2D b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

} // namespace

Provenance columnProvenance(const SweptFrame& f, int c) {
  int call = 0, sample = c;
  while (sample >= static_cast<int>(f.record.calls[static_cast<size_t>(call)].columns.size()))
    sample -= static_cast<int>(f.record.calls[static_cast<size_t>(call++)].columns.size());
  const SweptColumn& at = f.columns[static_cast<size_t>(c)];
  const Vec2D eye = f.record.eye;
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
           std::to_string(f.record.calls[static_cast<size_t>(call)].columns.size()) + " that call " +
           std::to_string(call + 1) + " took of the wall from " + pointText(edgeStart(at.wall)) + " to " +
           pointText(edgeEnd(at.wall)) + figures + ".";
  return p;
}

namespace {

std::string whyLost(const SweptFrame& f, int triangle) {
  for (const LosingCall& l : f.losing) {
    if (l.missed != triangle) continue;
    const SweepCall& call = f.record.calls[static_cast<size_t>(l.call)];
    return " The eye sees it, but the sweep never fills it: call " + std::to_string(l.call + 1) +
           (call.how == SweepCase::right
                ? " took the far corner of the triangle before it as already passed and followed only the right edge."
                : " found that corner past the view's right side and followed only the left edge.");
  }
  if (f.record.guards) return " The eye sees it, but a safety limit cut the sweep short before it.";
  return " The eye sees it, but no call looked toward it: the view through the triangles before it had no width left.";
}

} // namespace

Provenance triangleProvenance(const SweptFrame& f, const std::vector<int>& triangles, bool withTruth) {
  Provenance found;
  found.triangles = triangles;
  if (found.triangles.empty()) return found;
  for (size_t k = 0; k < f.record.calls.size(); k++)
    for (const int i : found.triangles)
      if (f.record.calls[k].front.tIdx == i) found.calls.push_back(static_cast<int>(k));
  std::string names;
  for (size_t k = 0; k < found.triangles.size(); k++) names += (k ? " and " : "") + std::to_string(found.triangles[k]);
  found.said = (found.triangles.size() == 1 ? "Triangle " : "The edge between triangles ") + names + ": ";
  if (!found.calls.empty()) {
    found.current = found.calls.back();
    found.said += "filled by " + callsText(found.calls) + "; the last, now current, " +
                  std::string(f.record.calls[static_cast<size_t>(found.current)].how == SweepCase::wall
                                  ? "sampled one of its walls."
                                  : "looked on through one of its edges.");
  } else {
    found.said += "no call reached it.";
  }
  if (!withTruth) return found;
  for (const int i : found.triangles) {
    const bool seen = f.truth.visible[static_cast<size_t>(i)];
    const bool filled = std::any_of(found.calls.begin(), found.calls.end(),
                                    [&](int c) { return f.record.calls[static_cast<size_t>(c)].front.tIdx == i; });
    if (seen && !filled) {
      found.said += whyLost(f, i);
      for (const LosingCall& l : f.losing)
        if (l.missed == i) found.current = l.call, found.calls.push_back(l.call);
    } else if (!seen && filled) {
      found.said += " The eye cannot see it: over-filled.";
    }
  }
  return found;
}
