/*
 * Runs the sweep at given eyes and compares what it filled with the computed visibility.
 * keyLatticeInMesh lists eyes to try, judgeEye scores one in full from a recorded sweep, and
 * coverEyes judges a list and totals it. sweepMisses answers just whether a visible triangle was
 * left unfilled, using a light observer instead of a record. Both ways of sweeping mute the canvas
 * and put the former setting back afterwards.
 */
#include "explorer/record/coverage.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "app/frame.h"
#include "canvas/canvas.h"
#include "explorer/record/sweep_record.h"
#include "visibility/compare.h"
#include "visibility/region.h"
#include "visibility/visible_parts.h"
#include "world/key_lattice.h"
#include "world/locate.h"

std::vector<Vec2D> keyLatticeInMesh(long limit, bool& tooMany) {
  tooMany = false;
  long long boxes = 0;
  for (int i = 0; i < tCount; i++) boxes += triangleLatticeBox(i).count();
  // Box counts include positions outside the triangle and repeat shared ones, so the sum can
  // exceed the true count; the factor 4 allows for that. With limit 1000, boxes totalling 4001
  // give up unvisited.
  if (boxes > 4LL * limit) { // counting them would already take too long
    tooMany = true;
    return {};
  }
  // A set, because a position on a shared edge can be held by more than one triangle.
  std::set<std::pair<float, float>> inside; // (y, x): row by row
  for (int i = 0; i < tCount; i++)
    forEachPosition(triangleLatticeBox(i), [&](Vec2D p) {
      if (triangleHolds(i, p)) inside.insert({p.y, p.x});
    });
  if (static_cast<long>(inside.size()) > limit) {
    tooMany = true;
    return {};
  }
  std::vector<Vec2D> eyes;
  eyes.reserve(inside.size());
  for (const auto& [y, x] : inside) eyes.emplace_back(x, y);
  return eyes;
}

EyeOutcome judgeEye(Vec2D eyeAt) {
  const int wasMuted = canvasMuted;
  canvasMuted = 1;
  const FrameRecord record = recordSweep(eyeAt);
  canvasMuted = wasMuted;
  const Visibility truth = computeVisibility(eyeAt);
  const std::vector<SweptColumn> columns = sweptColumns(record);
  const Comparison found = compareWithTruth(truth, filledTriangles(record), columns);
  EyeOutcome outcome;
  outcome.eye = eyeAt;
  outcome.triangle = record.triangle;
  outcome.missed = static_cast<int>(found.missed.size());
  outcome.overfilled = static_cast<int>(found.overfilled.size());
  outcome.unseenColumns = static_cast<int>(found.unseenColumns.size());
  outcome.bareWalls = static_cast<int>(wallsSeenWithoutColumn(truth, columns).walls.size());
  // The angles are worked out only when something was missed, as the loop below is their one use.
  const std::vector<double> seen = found.missed.empty() ? std::vector<double>{} : degreesSeen(truth);
  for (const int i : found.missed) {
    const double degrees = seen[i];
    // The second test records the first missed triangle even when it was seen through 0 degrees.
    if (degrees > outcome.worstDegrees || outcome.worstTriangle < 0)
      outcome.worstTriangle = i, outcome.worstDegrees = degrees;
  }
  return outcome;
}

namespace {

struct Tally {
  std::vector<char> filled;
  long columns = 0;
};

void noteFill(void* tally, Edge front, Vec2D, int, SweepCase) {
  static_cast<Tally*>(tally)->filled[static_cast<size_t>(front.tIdx)] = 1;
}
void noteColumn(void* tally, Vec2D) { static_cast<Tally*>(tally)->columns++; }

} // namespace

bool sweepMisses(Vec2D eyeAt, long mostColumns) {
  const int ct = currentTriangle(eyeAt);
  if (ct < 0) return false;
  Tally tally{std::vector<char>(static_cast<size_t>(tCount), 0)};
  const SweepObserver observer{&tally, noteFill, noteColumn, nullptr};
  // The observer and tally live in this call's frame, so the former pointer must be back in place
  // before returning.
  const SweepObserver* const before = sweepObserver;
  const int wasMuted = canvasMuted;
  sweepObserver = &observer, canvasMuted = 1, eye = eyeAt;
  sweepTriangle(ct);
  sweepObserver = before, canvasMuted = wasMuted;
  // The cap is applied after the sweep; it saves the visibility computation, not the sweep itself.
  if (tally.columns > mostColumns) return false;
  const Visibility truth = computeVisibility(eyeAt);
  for (int i = 0; i < tCount; i++)
    if (truth.visible[static_cast<size_t>(i)] && !tally.filled[static_cast<size_t>(i)]) return true;
  return false;
}

CoverageReport coverEyes(const std::vector<Vec2D>& eyes, CoverageProgress progress, void* context) {
  CoverageReport report;
  for (const Vec2D at : eyes) {
    // Called before the eye is judged, with the count already done: for 3 eyes, 0, 1 and 2.
    if (progress) progress(context, report.outcomes.size(), eyes.size());
    const EyeOutcome outcome = judgeEye(at);
    report.outcomes.push_back(outcome);
    report.eyes++;
    if (outcome.triangle < 0) {
      // An eye in no triangle counts in eyes and outcomes but not in the totals below.
      report.inNoTriangle++;
      continue;
    }
    // Each total adds one per eye, however many triangles or columns failed there.
    report.missed += outcome.missed > 0;
    report.overfilled += outcome.overfilled > 0;
    report.unseenColumns += outcome.unseenColumns > 0;
    report.bareWalls += outcome.bareWalls > 0;
    if (outcome.worstTriangle >= 0 &&
        (report.worst.worstTriangle < 0 || outcome.worstDegrees > report.worst.worstDegrees))
      report.worst = outcome;
  }
  return report;
}
