/*
 * Measures how well the sweep does over many eyes instead of one. One part gathers the odd
 * whole-number points that lie in the mesh, which can serve as eyes; the other sweeps from each
 * eye it is given, compares the result with the computed visibility, and adds the outcomes up into
 * a report that keeps the worst case.
 */
#include "explorer/coverage.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "explorer/sweep_record.h"
#include "platform/canvas.h"
#include "visibility/compare.h"
#include "visibility/region.h"

namespace {

// The odd whole number of the key lattice at or after x.
double latticeAtOrAfter(double x) { return std::ceil((x - 1) / 2) * 2 + 1; }

// Lattice positions in the bounding box of triangle i.
double boxPositions(int i, double& x0, double& x1, double& y0, double& y1) {
  const Vec2D a = v[t[i][0]], b = v[t[i][1]], c = v[t[i][2]];
  x0 = latticeAtOrAfter(std::min({a.x, b.x, c.x})), x1 = std::max({a.x, b.x, c.x});
  y0 = latticeAtOrAfter(std::min({a.y, b.y, c.y})), y1 = std::max({a.y, b.y, c.y});
  // For x from 2 to 8 the first position is 3 and floor(5 / 2) + 1 = 3 counts 3, 5 and 7. A box
  // that falls between two positions gives 0.
  return std::max(0.0, std::floor((x1 - x0) / 2) + 1) * std::max(0.0, std::floor((y1 - y0) / 2) + 1);
}

} // namespace

std::vector<Vec2D> keyLatticeInMesh(long limit, bool& tooMany) {
  tooMany = false;
  double x0 = 0, x1 = 0, y0 = 0, y1 = 0, boxes = 0;
  for (int i = 0; i < tCount; i++) boxes += boxPositions(i, x0, x1, y0, y1);
  // Boxes overlap and are larger than their triangles, so their sum may pass the limit while the
  // points inside do not; hence the factor of 4. The exact test follows once the points are known.
  if (boxes > 4.0 * limit) { // counting them would already take too long
    tooMany = true;
    return {};
  }
  // A set, because a point on an edge shared by two triangles is found twice but must be one eye.
  std::set<std::pair<float, float>> inside; // (y, x): row by row
  for (int i = 0; i < tCount; i++) {
    boxPositions(i, x0, x1, y0, y1);
    for (double y = y0; y <= y1; y += 2)
      for (double x = x0; x <= x1; x += 2) {
        const Vec2D p(static_cast<float>(x), static_cast<float>(y));
        if (triangleHolds(i, p)) inside.insert({p.y, p.x});
      }
  }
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
  // The sweep runs with the canvas muted, and the former value is put back rather than 0, so a
  // caller that had already muted it stays muted.
  canvasMuted = 1;
  const FrameRecord record = recordSweep(eyeAt);
  canvasMuted = wasMuted;
  const Visibility truth = computeVisibility(eyeAt);
  const Comparison found = compareWithTruth(truth, filledTriangles(record), sweptColumns(record));
  EyeOutcome outcome;
  outcome.eye = eyeAt;
  outcome.triangle = record.triangle;
  outcome.missed = static_cast<int>(found.missed.size());
  outcome.overfilled = static_cast<int>(found.overfilled.size());
  outcome.unseenColumns = static_cast<int>(found.unseenColumns.size());
  for (const int i : found.missed) {
    const double degrees = visibleDegrees(truth, i);
    // The second test lets the first missed triangle in even at 0 degrees; on a tie the earlier
    // one stays.
    if (degrees > outcome.worstDegrees || outcome.worstTriangle < 0)
      outcome.worstTriangle = i, outcome.worstDegrees = degrees;
  }
  return outcome;
}

CoverageReport coverEyes(const std::vector<Vec2D>& eyes) {
  CoverageReport report;
  for (const Vec2D at : eyes) {
    const EyeOutcome outcome = judgeEye(at);
    report.outcomes.push_back(outcome);
    report.eyes++;
    // Such an eye still counts in eyes and outcomes, but not in the tallies below.
    if (outcome.triangle < 0) {
      report.inNoTriangle++;
      continue;
    }
    // Each comparison adds 0 or 1, so these count eyes, not triangles: an eye that misses three
    // triangles adds one.
    report.missed += outcome.missed > 0;
    report.overfilled += outcome.overfilled > 0;
    report.unseenColumns += outcome.unseenColumns > 0;
    if (outcome.worstTriangle >= 0 &&
        (report.worst.worstTriangle < 0 || outcome.worstDegrees > report.worst.worstDegrees))
      report.worst = outcome;
  }
  return report;
}
