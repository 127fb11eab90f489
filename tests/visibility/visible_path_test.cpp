// The path the truth sees each piece along, and the wall in front of what
// it does not see, against the segments from the eye that cross them.
#include <gtest/gtest.h>

#include "meshes/stress_worlds.h"
#include "tests/support/worlds.h"
#include "visibility/visible_path.h"
#include "world/topology.h"

namespace {

struct Point {
  double x, y;
};

// The sign of (p - a) x (b - a) in double: for points built in double,
// which the exact test does not take.
int sideOf(Point p, Vec2D a, Vec2D b) {
  const double s = (p.x - a.x) * (double(b.y) - a.y) - (p.y - a.y) * (double(b.x) - a.x);
  return (s > 0) - (s < 0);
}

// Whether the segment from the eye to p crosses segment a-b, ends allowed.
bool crosses(Vec2D eye, Point p, Vec2D a, Vec2D b) {
  const Point e{eye.x, eye.y};
  const auto sideOfLine = [](Point q, Point from, Point to) {
    const double s = (q.x - from.x) * (to.y - from.y) - (q.y - from.y) * (to.x - from.x);
    return (s > 0) - (s < 0);
  };
  return sideOfLine({a.x, a.y}, e, p) * sideOfLine({b.x, b.y}, e, p) <= 0 && sideOf(e, a, b) * sideOf(p, a, b) < 0;
}

Point meanOf(const std::vector<OutlinePoint>& outline) {
  Point m{0, 0};
  for (const OutlinePoint& q : outline) m.x += q.x / outline.size(), m.y += q.y / outline.size();
  return m;
}

const struct {
  const char* name;
  std::string world;
  bool hides; // whether its walls hide much from the eyes tried
} worlds[] = {
    {"the capacity maze", capacityMaze(), true},
    {"a comb", combWorld(24, Vec2D(2, 10), 5, 60), true},
    {"a jittered hall", hallWorld(8, 8, Vec2D(10, 10), 12, 0.3f, 7), false},
};

// Each piece's path runs from a start triangle through open edges to it,
// one edge a portal crossed, and the segment from the eye to a point inside
// the piece crosses every edge it leaves by.
TEST(VisiblePath, LeadsFromTheEyeThroughEveryEdgeTheSegmentCrosses) {
  for (const auto& w : worlds) {
    SCOPED_TRACE(w.name);
    loadWorld(w.world);
    int checked = 0;
    for (const Vec2D eye : latticeEyes(12)) {
      const Visibility truth = computeVisibility(eye);
      for (const VisiblePiece& piece : truth.pieces) {
        if (piece.whole || wedgeDegrees(eye, piece.wedge) < 0.01) continue; // a rounded point inside needs some width
        const VisiblePath path = pathOfPiece(truth, piece);
        ASSERT_EQ(path.triangles.size(), static_cast<size_t>(piece.depth) + 1) << "piece of " << piece.triangle;
        EXPECT_EQ(path.triangles.back(), piece.triangle);
        EXPECT_NE(std::count(truth.startTriangles.begin(), truth.startTriangles.end(), path.triangles[0]), 0);
        const Point inside = meanOf(pieceOutline(truth, piece));
        for (size_t k = 0; k < path.exits.size(); k++) {
          const Edge e = path.exits[k];
          EXPECT_EQ(e.tIdx, path.triangles[k]);
          EXPECT_EQ(n[e.tIdx][e.eIdx], path.triangles[k + 1]);
          EXPECT_FALSE(isWall(e));
          EXPECT_TRUE(crosses(eye, inside, edgeStart(e), edgeEnd(e)))
              << "eye (" << eye.x << ", " << eye.y << "), piece of " << piece.triangle << ", exit " << k;
        }
        checked++;
      }
    }
    EXPECT_GT(checked, 100);
  }
}

// What the eye does not see has a wall of the truth before it, which the
// segment to it crosses; what it sees has none.
TEST(VisiblePath, TheWallBeforeAHiddenTriangleIsOneTheSegmentToItCrosses) {
  for (const auto& w : worlds) {
    SCOPED_TRACE(w.name);
    loadWorld(w.world);
    int hidden = 0;
    for (const Vec2D eye : latticeEyes(8)) {
      const Visibility truth = computeVisibility(eye);
      if (truth.startTriangles.empty()) continue;
      for (int i = 0; i < tCount; i++) {
        const Vec2D centre = centerOfGravity(i);
        Edge wall;
        if (truth.visible[static_cast<size_t>(i)]) continue;
        ASSERT_TRUE(wallBefore(truth, centre, wall)) << "triangle " << i;
        EXPECT_TRUE(isWall(wall));
        EXPECT_TRUE(crosses(eye, {centre.x, centre.y}, edgeStart(wall), edgeEnd(wall))) << "triangle " << i;
        hidden++;
      }
      for (const VisiblePiece& piece : truth.pieces) {
        if (piece.whole || wedgeDegrees(eye, piece.wedge) < 0.01) continue;
        const Point inside = meanOf(pieceOutline(truth, piece));
        Edge wall;
        EXPECT_FALSE(wallBefore(truth, Vec2D(float(inside.x), float(inside.y)), wall)) << "piece of " << piece.triangle;
      }
    }
    if (w.hides) {
      EXPECT_GT(hidden, 50);
    }
  }
}

} // namespace
