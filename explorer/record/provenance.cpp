/*
 * Explains a swept frame in words: which call sampled a column, which calls filled a triangle, and
 * why a triangle was missed or cannot be seen. triangleProvenance lists the filling calls and,
 * when asked for the truth, appends what triangleTruth says of each triangle. triangleTruth hands
 * a seen but unfilled triangle to whyMissed, which follows the path of sight until the calls leave
 * it, and an unseen one to whyUnseen, which looks for the wall in front.
 */
#include "explorer/record/provenance.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "explorer/record/words.h"
#include "visibility/exact.h"
#include "world/topology.h"

namespace {

// Indexes 0 and 4 become "calls 1 and 5"; listText below leaves triangle numbers as they are.
std::string callsText(const std::vector<int>& calls) {
  std::string text;
  for (size_t k = 0; k < calls.size(); k++)
    text += (k == 0 ? "" : k + 1 == calls.size() ? " and " : ", ") + std::to_string(calls[k] + 1);
  return (calls.size() == 1 ? "call " : "calls ") + text;
}

std::string listText(const std::vector<int>& items) {
  std::string text;
  for (size_t k = 0; k < items.size(); k++)
    text += (k == 0 ? "" : k + 1 == items.size() ? " and " : ", ") + std::to_string(items[k]);
  return text;
}

double distance(Vec2D a, Vec2D b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

} // namespace

Provenance columnProvenance(const SweptFrame& f, int c) {
  // Subtracts each call's sample count until c falls inside one: with counts 2, 0 and 4, column 3
  // becomes 1 in call index 2, worded as sample 2 of call 3. This needs f.columns in call order
  // and c within it.
  int call = 0, sample = c;
  while (sample >= static_cast<int>(f.record.calls[static_cast<size_t>(call)].columns.size()))
    sample -= static_cast<int>(f.record.calls[static_cast<size_t>(call++)].columns.size());
  const SweptColumn& at = f.columns[static_cast<size_t>(c)];
  const Vec2D eye = f.record.eye;
  // y grows down the map, so it is negated to make straight up 0; right is 90 and left -90.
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

// Why the call that followed the path last turned away from its next edge:
// its own test, and whether the truth agrees with that test's answer.
std::string choiceText(const SweptFrame& f, const FollowedPath& p) {
  // j is the index of the triangle the last call looked into, and exits[j] is the edge by which
  // sight leaves it. On path 4, 7, 9 with one call, j is 1: that call looked from 4 into 7, and
  // the exit leads on to 9.
  const size_t j = p.calls.size();
  const SweepCall& call = f.record.calls[static_cast<size_t>(p.calls.back())];
  const std::string looking = "call " + std::to_string(p.calls.back() + 1) + ", looking from triangle " +
                              std::to_string(call.front.tIdx) + " into triangle " +
                              std::to_string(p.path.triangles[j]) + ", ";
  const bool right = call.how == SweepCase::right;
  bool turnedAway = j < p.path.exits.size() && (right || call.how == SweepCase::left);
  if (turnedAway) {
    // A left or right case alone does not prove a turn: the edge skipped must be the very exit the
    // path takes, otherwise the text falls back to the safety limit.
    const Edge skipped = right ? getNewLeftEdge(call.front) : getNewRightEdge(call.front);
    turnedAway = skipped.tIdx == p.path.exits[j].tIdx && skipped.eIdx == p.path.exits[j].eIdx;
  }
  if (!turnedAway) return looking + "was the last: a safety limit cut the sweep short there";
  const Vec2D corner = edgeStart(getNewLeftEdge(call.front));
  const Vec2D eye = f.record.eye;
  // Repeats the call's test with side(); if it disagrees, the text puts the choice down to
  // rounding. A corner exactly on the line does not count as passed by the sweep point (> 0) but
  // does count as past the clip ray (<= 0).
  const bool truly = right ? side(corner, eye, call.sweepPoint) > 0 : side(corner, eye, call.clip) <= 0;
  return looking +
         (right ? "took its far corner " + pointText(corner) + " as already passed, since the sweep point stood at " +
                      pointText(call.sweepPoint) + (truly ? ", past it," : ", past it only by rounding,") +
                      " and followed only its right edge"
                : "found its far corner " + pointText(corner) + (truly ? "" : " (only by rounding)") +
                      " on or past the view's right side, the ray through " + pointText(call.clip) +
                      ", and followed only its left edge") +
         "; the eye sees on through the " + (right ? "left" : "right") + " edge, into triangle " +
         std::to_string(p.path.triangles[j + 1]);
}

// The missed triangles on the path between where it breaks and its end.
std::vector<int> missedOnTheWay(const SweptFrame& f, const FollowedPath& p) {
  std::vector<int> missed;
  // Starts after the triangle the last call looked into and stops before the target, which the
  // caller already reports: on path 4, 7, 9, 12 with one call, just 9 is tested.
  for (size_t k = p.calls.size() + 1; k + 1 < p.path.triangles.size(); k++)
    if (std::count(f.comparison.missed.begin(), f.comparison.missed.end(), p.path.triangles[k]))
      missed.push_back(p.path.triangles[k]);
  return missed;
}

std::string whyMissed(const SweptFrame& f, int triangle, TriangleTruth& told) {
  const std::string head = " The eye sees it, but the sweep never fills it";
  // The order of the cases matters: each return rules out what the later texts take for granted,
  // such as a start triangle, a traced path and at least one call along it.
  if (f.record.triangle < 0) return head + ": the eye is on an edge or a corner, in no triangle the sweep starts in.";
  const FollowedPath p = followPath(f.record, f.truth, triangle);
  if (const VisiblePiece* piece = widestPiece(f.truth, triangle); piece && piece->whole)
    return head + ": the eye stands on its edge or corner, and the sweep, starting in triangle " +
           std::to_string(f.record.triangle) + ", never looks into it.";
  if (p.path.triangles.empty())
    return head + ": the path it is seen along cannot be traced (the mesh's neighbours disagree).";
  const std::string seenAlong = "It is seen through " + shortNumber(wedgeDegrees(f.truth.eye, p.path.wedge)) +
                                " degrees along triangles " + listText(p.path.triangles) + ".";
  // No call took even the first exit, so there is no call to name and brokeAt is not set.
  if (p.calls.empty()) {
    const Edge out = p.path.exits[0];
    return head + ": no call looked out of triangle " + std::to_string(out.tIdx) + " through its edge from " +
           pointText(edgeStart(out)) + " to " + pointText(edgeEnd(out)) + ". " + seenAlong;
  }
  told.brokeAt = p.calls.back();
  const std::vector<int> alsoMissed = missedOnTheWay(f, p);
  return head + ": " + choiceText(f, p) + ". " + seenAlong +
         (alsoMissed.empty() ? ""
                             : " On the way, " + std::string(alsoMissed.size() == 1 ? "triangle " : "triangles ") +
                                   listText(alsoMissed) + (alsoMissed.size() == 1 ? " is" : " are") + " missed too.");
}

std::string whyUnseen(const SweptFrame& f, int triangle, TriangleTruth& told) {
  if (f.truth.startTriangles.empty()) return " The eye cannot see it: the eye is in no triangle and sees nothing.";
  const int* c = t[triangle];
  if (side(v[c[2]], v[c[0]], v[c[1]]) <= 0) return " The eye cannot see it: it is flat or listed clockwise.";
  Edge wall;
  // The search aims at the triangle's centre, so the wall named is the one before that point. When
  // none is found, an incomplete truth is given as the reason.
  if (!wallBefore(f.truth, centerOfGravity(triangle), wall))
    return std::string(" The eye cannot see it") + (f.truth.complete ? "." : ": the truth stopped short of it.");
  // Edge eIdx joins corners eIdx and eIdx + 1, wrapping round: edge 2 runs from corner 2 to corner
  // 0.
  told.hiddenBy = {t[wall.tIdx][wall.eIdx], t[wall.tIdx][(wall.eIdx + 1) % 3]};
  return " The eye cannot see it: it is hidden behind the wall from vertex " + std::to_string(told.hiddenBy[0]) + " " +
         pointText(edgeStart(wall)) + " to vertex " + std::to_string(told.hiddenBy[1]) + " " +
         pointText(edgeEnd(wall)) + ".";
}

} // namespace

TriangleTruth triangleTruth(const SweptFrame& f, int triangle) {
  TriangleTruth told;
  for (size_t k = 0; k < f.record.calls.size(); k++)
    if (f.record.calls[k].front.tIdx == triangle) told.filledBy.push_back(static_cast<int>(k));
  told.seen = f.truth.visible[static_cast<size_t>(triangle)];
  // A triangle both seen and filled gets no text; one neither seen nor filled still gets its
  // reason.
  if (told.seen && told.filledBy.empty()) told.said = whyMissed(f, triangle, told);
  if (!told.seen) told.said = whyUnseen(f, triangle, told) + (told.filledBy.empty() ? "" : " Filling it over-fills.");
  return told;
}

Provenance triangleProvenance(const SweptFrame& f, const std::vector<int>& triangles, bool withTruth) {
  Provenance found;
  found.triangles = triangles;
  if (found.triangles.empty()) return found;
  for (size_t k = 0; k < f.record.calls.size(); k++)
    for (const int i : found.triangles)
      if (f.record.calls[k].front.tIdx == i) found.calls.push_back(static_cast<int>(k));
  found.said = (found.triangles.size() == 1 ? "Triangle " : "The edge between triangles ") + listText(triangles) + ": ";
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
    const TriangleTruth told = triangleTruth(f, i);
    // With two triangles each verdict is prefixed by its number, or the reader could not tell them
    // apart.
    found.said +=
        (found.triangles.size() > 1 && !told.said.empty() ? " Triangle " + std::to_string(i) + ":" : "") + told.said;
    // The breaking call is added after the "filled by" text is made, so it is not named there as a
    // filler. If both triangles of an edge have one, the later triangle's call ends up current.
    if (told.brokeAt >= 0) found.current = told.brokeAt, found.calls.push_back(told.brokeAt);
  }
  return found;
}
