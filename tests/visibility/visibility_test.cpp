// The true visible region on worlds whose answer can be seen by hand, against
// a brute-force check of every sample point, and the sweep set against it.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <random>
#include <set>

#include "meshes/maze.h"
#include "meshes/stress_worlds.h"
#include "tests/support/worlds.h"
#include "visibility/compare.h"
#include "visibility/exact.h"
#include "visibility/visible_parts.h"
#include "world/locate.h"

namespace {

std::set<int> visibleSet(const Visibility& truth) {
  std::set<int> seen;
  for (int i = 0; i < static_cast<int>(truth.visible.size()); i++)
    if (truth.visible[i]) seen.insert(i);
  return seen;
}

std::set<int> allTriangles() {
  std::set<int> all;
  for (int i = 0; i < tCount; i++) all.insert(i);
  return all;
}

// Brute force: the open segment from the eye to p properly crosses a wall.
bool wallBetween(Vec2D eye, Vec2D p) {
  for (int i = 0; i < tCount; i++)
    for (int k = 0; k < 3; k++) {
      if (!w[i][k]) continue;
      const Vec2D a = v[t[i][k]], b = v[t[i][(k + 1) % 3]];
      if (side(a, eye, p) * side(b, eye, p) < 0 && side(eye, a, b) * side(p, a, b) < 0) return true;
    }
  return false;
}

// What the truth says of a point strictly inside triangle i.
bool truthSees(const Visibility& truth, int i, Vec2D p) {
  for (const VisiblePiece& piece : truth.pieces)
    if (piece.triangle == i && (piece.whole || inWedge(truth.eye, piece.wedge, p))) return true;
  return false;
}

// A random point strictly inside triangle i.
bool pointInside(int i, std::mt19937& random, Vec2D& p) {
  std::uniform_real_distribution<double> unit(0, 1);
  for (int tries = 0; tries < 20; tries++) {
    double s = unit(random), r = unit(random);
    if (s + r > 1) s = 1 - s, r = 1 - r;
    const Vec2D a = v[t[i][0]], b = v[t[i][1]], c = v[t[i][2]];
    p = Vec2D(static_cast<float>(a.x + s * (b.x - a.x) + r * (c.x - a.x)),
              static_cast<float>(a.y + s * (b.y - a.y) + r * (c.y - a.y)));
    bool inside = true;
    for (int k = 0; k < 3; k++) inside = inside && side(p, v[t[i][k]], v[t[i][(k + 1) % 3]]) > 0;
    if (inside) return true;
  }
  return false;
}

struct HandCase {
  const char* what;
  Grid grid;
  Vec2D eye;
  std::vector<std::pair<int, int>> hiddenUpper, hiddenLower; // cells whose upper-right / lower-left triangle is hidden
};

const HandCase handCases[] = {
    {"an open room sees everything", {{"###", "###"}, {}}, Vec2D(14, 6), {}, {}},
    // Around the bend only the triangle below the ray past the inner corner.
    {"a corridor with a bend", {{"###", "..#", "..#"}, {}}, Vec2D(5, 6), {{2, 2}}, {{2, 1}, {2, 2}}},
    // The eye on the line of the inner corner (20, 10) and the far corner
    // (30, 30): the last triangle is seen only along that line, which has no area.
    {"an eye collinear with two vertices", {{"###", "..#", "..#"}, {}}, Vec2D(17, 4), {}, {{2, 2}}},
    // Through the gap at x 10 .. 20 the cone reaches x 2.9 .. 27.1 at the top;
    // the lower-left triangle of the first cell lies wholly outside it.
    {"a wall with a gap", {{"###", "###"}, {{0, 1, 1, 1}, {2, 1, 3, 1}}}, Vec2D(15, 17), {}, {{0, 0}}},
    {"a wall without a gap",
     {{"###", "###"}, {{0, 1, 1, 1}, {1, 1, 2, 1}, {2, 1, 3, 1}}},
     Vec2D(15, 17),
     {{0, 0}, {1, 0}, {2, 0}},
     {{0, 0}, {1, 0}, {2, 0}}},
};

TEST(Visibility, SeesWhatCanBeSeenByHand) {
  for (const HandCase& c : handCases) {
    SCOPED_TRACE(c.what);
    CellTriangles cells;
    loadWorld(gridText(c.grid, cells));
    std::set<int> expected = allTriangles();
    for (const auto& cell : c.hiddenUpper) expected.erase(cells.of.at(cell).first);
    for (const auto& cell : c.hiddenLower) expected.erase(cells.of.at(cell).second);
    const Visibility truth = computeVisibility(c.eye);
    EXPECT_EQ(visibleSet(truth), expected);
    EXPECT_TRUE(truth.complete);
    EXPECT_EQ(truth.startTriangles.size(), 1u);
  }
}

TEST(Visibility, PiecesOfAnOpenRoomTileIt) {
  loadWorld(roomWorld);
  const Visibility truth = computeVisibility(Vec2D(23, 47));
  double area = 0;
  for (const VisiblePiece& piece : truth.pieces) {
    const std::vector<OutlinePoint> outline = pieceOutline(truth, piece);
    for (size_t k = 0; k < outline.size(); k++) {
      const OutlinePoint a = outline[k], b = outline[(k + 1) % outline.size()];
      area += (a.x * b.y - b.x * a.y) / 2;
    }
  }
  EXPECT_NEAR(std::fabs(area), 40.0 * 40.0, 1e-6) << "the pieces cover the room once";
  EXPECT_TRUE(truth.walls.size() >= 8u) << "each rim wall is met";
}

TEST(Visibility, AFanIsSeenWholeFromNearItsHub) {
  loadWorld(fanWorld(24, Vec2D(60, 50), 30));
  for (const Vec2D eye : {Vec2D(60.3f, 50.1f), Vec2D(60, 50), Vec2D(85, 51)}) {
    const Visibility truth = computeVisibility(eye);
    EXPECT_EQ(visibleSet(truth), allTriangles()) << eye.x << ", " << eye.y;
  }
}

struct DegenerateEye {
  const char* what;
  Vec2D eye;
  size_t starts;
  bool seesAll;
};

// The room's vertex k is at (10 + 20 (k mod 3), 40 + 20 (k div 3)).
const DegenerateEye degenerateEyes[] = {
    {"on an open edge: both sides start", Vec2D(20, 50), 2, true},
    {"on the middle vertex: all six around it start", Vec2D(30, 60), 6, true},
    {"on the rim wall", Vec2D(10, 50), 1, true},
    {"on a corner of the rim", Vec2D(10, 40), 2, true},
    {"outside the mesh: nothing", Vec2D(0, 0), 0, false},
    {"far outside", Vec2D(-3e38f, 3e38f), 0, false},
};

TEST(Visibility, DegenerateEyesGetTheirDefinedAnswer) {
  loadWorld(roomWorld);
  for (const DegenerateEye& c : degenerateEyes) {
    SCOPED_TRACE(c.what);
    const Visibility truth = computeVisibility(c.eye);
    EXPECT_EQ(truth.startTriangles.size(), c.starts);
    EXPECT_EQ(visibleSet(truth), c.seesAll ? allTriangles() : std::set<int>{});
    EXPECT_TRUE(truth.complete);
  }
}

// Every sample point, at random eyes, is seen exactly when no wall stands
// between: the region agrees with the rule itself, independently computed.
TEST(Visibility, AgreesWithBruteForceAtRandomPoints) {
  MazePlan plan;
  plan.cols = 6, plan.rows = 5, plan.seed = 11, plan.loops = 6;
  struct Case {
    const char* what;
    std::string text;
    bool hides; // whether anything stands between an eye and a point
  };
  const Case worlds[] = {
      {"a maze with rooms", generateMaze(plan), true},
      {"the capacity maze", capacityMaze(), true},
      {"a jittered open hall", hallWorld(6, 6, Vec2D(8, 8), 10, 0.3f, 5), false},
      {"a fan with walled spokes", fanWorld(30, Vec2D(60, 50), 40, 4), true},
  };
  std::mt19937 random(3);
  for (const auto& [what, text, hides] : worlds) {
    SCOPED_TRACE(what);
    loadWorld(text);
    int seen = 0, hidden = 0;
    for (int e = 0; e < 12; e++) {
      const int at = static_cast<int>(random() % tCount);
      Vec2D eye;
      ASSERT_TRUE(pointInside(at, random, eye));
      const Visibility truth = computeVisibility(eye);
      ASSERT_TRUE(truth.complete);
      for (int i = 0; i < tCount; i++)
        for (int k = 0; k < 3; k++) {
          Vec2D p;
          if (!pointInside(i, random, p)) continue;
          const bool visible = !wallBetween(eye, p);
          ASSERT_EQ(truthSees(truth, i, p), visible)
              << "eye (" << eye.x << ", " << eye.y << "), point (" << p.x << ", " << p.y << ") in triangle " << i;
          if (visible) {
            EXPECT_TRUE(truth.visible[i]);
          }
          (visible ? seen : hidden)++;
        }
    }
    EXPECT_GT(seen, 0);
    if (hides) {
      EXPECT_GT(hidden, 0) << "the world should hide something";
    }
  }
}

void expectSameWedge(const Wedge& a, const Wedge& b) {
  EXPECT_TRUE(a.right.x == b.right.x && a.right.y == b.right.y && a.left.x == b.left.x && a.left.y == b.left.y);
}

// One record taken from eye to eye and from world to world, a broken world
// whose truth is cut short among them, holds what a fresh one would.
TEST(Visibility, ARecordReusedAcrossEyesAndWorldsHoldsWhatAFreshOneWould) {
  Visibility reused;
  std::ifstream tangleFile(REGRESSIONS_DIR "/fuzz-timeout-calls.txt");
  const std::string tangle((std::istreambuf_iterator<char>(tangleFile)), std::istreambuf_iterator<char>());
  const std::string worlds[] = {capacityMaze(), paddedToCapacity(tangle), exampleWorld,
                                fanWorld(99, Vec2D(64, 48), 45)};
  int cutShort = 0;
  for (const std::string& text : worlds) {
    loadWorld(text);
    std::vector<Vec2D> eyes = latticeEyes(6);
    eyes.emplace_back(15, 55);
    for (const Vec2D eye : eyes) {
      computeVisibility(eye, reused);
      const Visibility fresh = computeVisibility(eye);
      ASSERT_EQ(reused.startTriangles, fresh.startTriangles);
      ASSERT_EQ(reused.visible, fresh.visible);
      ASSERT_EQ(reused.complete, fresh.complete);
      ASSERT_EQ(reused.pieces.size(), fresh.pieces.size());
      ASSERT_EQ(reused.walls.size(), fresh.walls.size());
      for (size_t k = 0; k < fresh.pieces.size(); k++) {
        const VisiblePiece &r = reused.pieces[k], &f = fresh.pieces[k];
        EXPECT_TRUE(r.triangle == f.triangle && r.whole == f.whole && r.depth == f.depth) << "piece " << k;
        expectSameWedge(r.wedge, f.wedge);
      }
      for (size_t k = 0; k < fresh.walls.size(); k++) {
        EXPECT_TRUE(reused.walls[k].wall.tIdx == fresh.walls[k].wall.tIdx &&
                    reused.walls[k].wall.eIdx == fresh.walls[k].wall.eIdx)
            << "wall " << k;
        expectSameWedge(reused.walls[k].wedge, fresh.walls[k].wedge);
      }
      cutShort += !fresh.complete;
    }
  }
  EXPECT_GT(cutShort, 0) << "no truth was cut short";
}

// The 2 x 3 maze of seed 3 with one loop: from (21, 63) the wall walk of one
// call ends past its wedge's right bound, the next call starts from there
// and takes the far vertex for passed, and the corner cell it would have
// looked into is never drawn.
std::string missingMaze() {
  MazePlan plan;
  plan.cols = 2, plan.rows = 3, plan.seed = 3, plan.loops = 1;
  return generateMaze(plan);
}

Comparison sweepAgainstTruth(Vec2D eye, const std::vector<int>& filled, const std::vector<SweptColumn>& columns) {
  return compareWithTruth(computeVisibility(eye), filled, columns);
}

TEST(Comparison, FindsNothingWrongWithTheExampleWorld) {
  loadWorld(exampleWorld);
  const Vec2D eye(15, 55);
  // The frame's own answer: both triangles, and columns on the rim.
  const std::vector<SweptColumn> columns = {
      {Vec2D(10, 80), Edge(1, 0)}, {Vec2D(10, 44), Edge(1, 0)}, {Vec2D(46, 40), Edge(0, 2)}};
  const Comparison c = sweepAgainstTruth(eye, {1, 0, 1}, columns);
  EXPECT_TRUE(c.missed.empty());
  EXPECT_TRUE(c.overfilled.empty());
  EXPECT_TRUE(c.unseenColumns.empty());
  EXPECT_EQ(sweepAgainstTruth(eye, {1}, {}).missed, std::vector<int>{0});
}

TEST(Comparison, MarksColumnsOffTheirWallOrBehindAnother) {
  CellTriangles cells;
  loadWorld(gridText({{"###", "###"}, {{0, 1, 1, 1}, {2, 1, 3, 1}}}, cells)); // the wall with a gap
  const Vec2D eye(15, 17);
  // The top rim above each cell: edge 2 (top-right to top-left) of its upper triangle.
  const auto top = [&](int column) { return Edge(cells.of.at({column, 0}).first, 2); };
  const std::vector<SweptColumn> columns = {
      {Vec2D(15, 0), top(1)}, // through the gap: seen
      {Vec2D(5, 0), top(0)},  // seen too: the cone reaches x 2.9 at the top
      {Vec2D(1, 0), top(0)},  // behind the wall left of the gap
      {Vec2D(35, 0), top(2)}, // on the rim's line but off its segment
      {Vec2D(5, 0), top(1)},  // on the rim, but not on the wall that drew it
  };
  const Comparison c = sweepAgainstTruth(eye, {}, columns);
  EXPECT_EQ(c.unseenColumns, (std::vector<int>{2, 3, 4}));
}

bool listed(const std::vector<Edge>& walls, Edge e) {
  for (const Edge& wall : walls)
    if (wall.tIdx == e.tIdx && wall.eIdx == e.eIdx) return true;
  return false;
}

TEST(Comparison, ListsEachWallSeenWithNoColumnWhereItIsSeen) {
  CellTriangles cells;
  loadWorld(gridText({{"###", "###"}, {{0, 1, 1, 1}, {2, 1, 3, 1}}}, cells)); // the wall with a gap
  const Vec2D eye(15, 17);
  const Visibility truth = computeVisibility(eye);
  const auto top = [&](int column) { return Edge(cells.of.at({column, 0}).first, 2); };
  // With no columns every wall the truth met is bare, each once.
  const BareWalls none = wallsSeenWithoutColumn(truth, {});
  std::set<std::pair<int, int>> distinct;
  for (const SeenWall& seen : truth.walls) distinct.insert({seen.wall.tIdx, seen.wall.eIdx});
  EXPECT_EQ(none.walls.size(), distinct.size());
  EXPECT_TRUE(none.complete);
  // The top rim through the gap reaches x 2.9 .. 27.1: all three of its walls are seen in part.
  const std::vector<SweptColumn> columns = {
      {Vec2D(15, 0), top(1)}, // seen: covers it
      {Vec2D(1, 0), top(0)},  // behind the wall left of the gap: covers nothing
      {Vec2D(35, 0), top(2)}, // off its segment
      {Vec2D(25, 0), top(1)}, // on the rim, but not on the wall that drew it
  };
  const BareWalls bare = wallsSeenWithoutColumn(truth, columns);
  EXPECT_FALSE(listed(bare.walls, top(1)));
  EXPECT_TRUE(listed(bare.walls, top(0)));
  EXPECT_TRUE(listed(bare.walls, top(2)));
  EXPECT_EQ(bare.walls.size(), distinct.size() - 1);
  // One column where the eye sees top(0) is enough for it.
  std::vector<SweptColumn> more = columns;
  more.push_back({Vec2D(5, 0), top(0)});
  EXPECT_FALSE(listed(wallsSeenWithoutColumn(truth, more).walls, top(0)));
  // A wall the eye does not see is never listed: the left rim of the upper
  // row, in a triangle wholly outside the cone.
  ASSERT_FALSE(truth.visible[cells.of.at({0, 0}).second]);
  EXPECT_FALSE(listed(none.walls, Edge(cells.of.at({0, 0}).second, 0)));
}

TEST(Comparison, FindsTheSweepsMissAndBruteForceConfirmsIt) {
  loadWorld(missingMaze());
  const Vec2D eye(21, 63);
  const Visibility truth = computeVisibility(eye);
  ASSERT_TRUE(truth.visible[0]);
  // Some point of triangle 0 has no wall between it and the eye.
  std::mt19937 random(1);
  bool confirmed = false;
  for (int k = 0; k < 20000 && !confirmed; k++) {
    Vec2D p;
    confirmed = pointInside(0, random, p) && !wallBetween(eye, p);
  }
  EXPECT_TRUE(confirmed);
  EXPECT_GT(visibleDegrees(truth, 0), 0.5);
  EXPECT_LT(visibleDegrees(truth, 0), 5.0);
  EXPECT_NEAR(visibleDegrees(truth, currentTriangle(eye)), 360, 1e-9);
}

} // namespace
