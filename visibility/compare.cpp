#include "visibility/compare.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "visibility/exact.h"

namespace {

// How far p lies from the line of the eye's ray through q, rounded.
double distanceFromRay(Vec2D eye, Vec2D q, Vec2D p) {
  const double dx = double(q.x) - eye.x, dy = double(q.y) - eye.y;
  const double cross = (double(p.x) - eye.x) * dy - (double(p.y) - eye.y) * dx;
  return std::fabs(cross) / std::hypot(dx, dy);
}

// Whether p lies in the wedge, or outside it by no more than the rounding
// of a float construction of p (a few units in the last place of its
// coordinates): the sweep's first sample of a wall lies on the wedge's
// bound in exact arithmetic, and then falls either side of it.
bool inWedgeAsBuilt(Vec2D eye, const Wedge& wedge, Vec2D p) {
  const bool rightOk = side(p, eye, wedge.right) >= 0, leftOk = side(p, eye, wedge.left) <= 0;
  if (rightOk && leftOk) return true;
  const double magnitude = std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(eye.x), std::fabs(eye.y)});
  const double slack = 8 * double(FLT_EPSILON) * magnitude;
  return (rightOk || distanceFromRay(eye, wedge.right, p) <= slack) &&
         (leftOk || distanceFromRay(eye, wedge.left, p) <= slack);
}

// Whether p lies on the wall's segment, or off it by no more than the
// rounding of a float construction of p, as inWedgeAsBuilt allows.
bool onWallAsBuilt(Vec2D eye, Edge wall, Vec2D p) {
  const Vec2D a = edgeStart(wall), b = edgeEnd(wall);
  const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
  const double length2 = dx * dx + dy * dy;
  double along = length2 > 0 ? ((double(p.x) - a.x) * dx + (double(p.y) - a.y) * dy) / length2 : 0;
  along = std::clamp(along, 0.0, 1.0);
  const double offX = double(p.x) - (a.x + along * dx), offY = double(p.y) - (a.y + along * dy);
  const double magnitude = std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(a.x), std::fabs(a.y), std::fabs(b.x),
                                     std::fabs(b.y), std::fabs(eye.x), std::fabs(eye.y)});
  return std::hypot(offX, offY) <= 8 * double(FLT_EPSILON) * magnitude;
}

// The wedges through which each wall is seen, by edge, so that a column
// is tested against its own wall's only.
class WedgesByWall {
public:
  explicit WedgesByWall(const Visibility& truth) : of_(static_cast<size_t>(tCount) * 3) {
    for (const SeenWall& seen : truth.walls) of_[slot(seen.wall)].push_back(seen.wedge);
  }

  static size_t slot(Edge wall) { return static_cast<size_t>(wall.tIdx) * 3 + wall.eIdx; }

  // Whether the eye sees the column's wall where it stands; each wedge
  // tried takes one of testsLeft, and none is tried once it is spent.
  bool sees(Vec2D eye, const SweptColumn& column, long& testsLeft) const {
    const Edge wall = column.wall;
    if (wall.tIdx < 0 || wall.tIdx >= tCount || wall.eIdx < 0 || wall.eIdx >= 3) return false;
    if (!onWallAsBuilt(eye, wall, column.at)) return false;
    for (const Wedge& wedge : of_[slot(wall)]) {
      if (testsLeft <= 0) return false;
      testsLeft--;
      if (inWedgeAsBuilt(eye, wedge, column.at)) return true;
    }
    return false;
  }

private:
  std::vector<std::vector<Wedge>> of_;
};

} // namespace

bool seesWallToward(const Visibility& truth, Edge wall, Vec2D p) {
  if (!onWallAsBuilt(truth.eye, wall, p)) return false;
  for (const SeenWall& seen : truth.walls)
    if (seen.wall.tIdx == wall.tIdx && seen.wall.eIdx == wall.eIdx && inWedgeAsBuilt(truth.eye, seen.wedge, p))
      return true;
  return false;
}

Comparison compareWithTruth(const Visibility& truth, const std::vector<int>& filled,
                            const std::vector<SweptColumn>& columns) {
  Comparison result;
  std::vector<char> wasFilled(truth.visible.size(), 0);
  for (const int i : filled)
    if (i >= 0 && i < static_cast<int>(wasFilled.size())) wasFilled[i] = 1;
  for (int i = 0; i < static_cast<int>(wasFilled.size()); i++) {
    if (wasFilled[i] && !truth.visible[i]) result.overfilled.push_back(i);
    if (!wasFilled[i] && truth.visible[i]) result.missed.push_back(i);
  }
  const WedgesByWall seenThrough(truth);
  long testsLeft = maxColumnTests;
  for (int c = 0; c < static_cast<int>(columns.size()); c++) {
    const bool seen = seenThrough.sees(truth.eye, columns[c], testsLeft);
    if (!seen && testsLeft <= 0) {
      result.columnsJudged = c;
      result.complete = false;
      return result;
    }
    if (!seen) result.unseenColumns.push_back(c);
  }
  result.columnsJudged = static_cast<int>(columns.size());
  return result;
}

BareWalls wallsSeenWithoutColumn(const Visibility& truth, const std::vector<SweptColumn>& columns) {
  BareWalls result;
  const WedgesByWall seenThrough(truth);
  std::vector<char> covered(static_cast<size_t>(tCount) * 3, 0);
  long testsLeft = maxColumnTests;
  for (const SweptColumn& column : columns) {
    const Edge wall = column.wall;
    if (wall.tIdx < 0 || wall.tIdx >= tCount || wall.eIdx < 0 || wall.eIdx >= 3) continue;
    char& done = covered[WedgesByWall::slot(wall)];
    if (done) continue;
    done = seenThrough.sees(truth.eye, column, testsLeft);
    if (!done && testsLeft <= 0) {
      result.complete = false;
      break;
    }
  }
  for (const SeenWall& seen : truth.walls) {
    char& done = covered[WedgesByWall::slot(seen.wall)];
    if (!done) result.walls.push_back(seen.wall);
    done = 1; // listed once
  }
  return result;
}
