#include <gtest/gtest.h>

#include <cmath>

#include "app/frame.h"
#include "meshes/maze.h"
#include "platform/scripted.h"
#include "tests/support/process.h"
#include "tests/support/recorder.h"
#include "tests/support/worlds.h"
#include "view/draw.h"
#include "world/locate.h"

namespace {

// One row of a worked table: a call and, for walls, its columns.
struct ExpectedCall {
  int tIdx, eIdx;
  Vec2D clipVec;
  int depth;
  SweepCase how;
  int columns;
  Vec2D first, last; // first and last column, for walls
};

void expectNear(Vec2D got, Vec2D want, float tolerance, const char* what) {
  EXPECT_NEAR(got.x, want.x, tolerance) << what;
  EXPECT_NEAR(got.y, want.y, tolerance) << what;
}

void expectTable(const SweepRecord& record, const std::vector<ExpectedCall>& table, float tolerance) {
  ASSERT_EQ(record.calls.size(), table.size());
  for (size_t k = 0; k < table.size(); k++) {
    const RecordedCall& got = record.calls[k];
    const ExpectedCall& want = table[k];
    SCOPED_TRACE("call " + std::to_string(k) + ": edge (" + std::to_string(want.tIdx) + ", " +
                 std::to_string(want.eIdx) + ")");
    EXPECT_EQ(got.front.tIdx, want.tIdx);
    EXPECT_EQ(got.front.eIdx, want.eIdx);
    EXPECT_EQ(got.depth, want.depth);
    EXPECT_STREQ(sweepCaseName(got.how), sweepCaseName(want.how));
    EXPECT_EQ(got.clipVec.x, want.clipVec.x);
    EXPECT_EQ(got.clipVec.y, want.clipVec.y);
    ASSERT_EQ(static_cast<int>(got.columns.size()), want.columns);
    if (want.columns == 0) continue;
    expectNear(got.columns.front(), want.first, tolerance, "first column");
    expectNear(got.columns.back(), want.last, tolerance, "last column");
  }
}

TEST(Sweep, TheExampleWorldGivesFortyColumnsInThreeSweeps) {
  loadWorld(exampleWorld);
  const SweepRecord record = recordFrame(Vec2D(15, 55));
  const auto W = SweepCase::wall;
  expectTable(record,
              {{1, 0, Vec2D(10, 40), 0, W, 10, Vec2D(10, 80), Vec2D(10, 44)},
               {1, 1, Vec2D(10, 80), 0, W, 10, Vec2D(50, 80), Vec2D(14, 80)},
               {1, 2, Vec2D(50, 80), 0, SweepCase::split, 0, {}, {}},
               {0, 2, Vec2D(50, 40), 1, W, 10, Vec2D(10, 40), Vec2D(46, 40)},
               {0, 1, Vec2D(50, 80), 1, W, 10, Vec2D(50, 40), Vec2D(50, 76)}},
              0.0f);
  EXPECT_EQ(record.columnCount(), 40);
  EXPECT_TRUE(record.guards.empty());
  // The steps along each wall are exactly four units.
  for (const RecordedCall& c : record.calls)
    for (size_t k = 1; k < c.columns.size(); k++)
      EXPECT_EQ(std::abs(c.columns[k].x - c.columns[k - 1].x) + std::abs(c.columns[k].y - c.columns[k - 1].y), 4.0f);
}

TEST(Sweep, TheRoomExercisesEveryCaseOfAnOpenEdge) {
  loadWorld(roomWorld);
  const SweepRecord record = recordFrame(Vec2D(15, 55));
  const auto W = SweepCase::wall;
  const auto S = SweepCase::split;
  expectTable(record,
              {{1, 0, Vec2D(10, 40), 0, W, 10, Vec2D(10, 60), Vec2D(10, 42)},
               {1, 1, Vec2D(10, 60), 0, S, 0, {}, {}},
               {4, 1, Vec2D(30, 80), 1, S, 0, {}, {}},
               {7, 2, Vec2D(50, 80), 2, SweepCase::right, 0, {}, {}},
               {6, 1, Vec2D(50, 80), 3, W, 7, Vec2D(50, 66.667f), Vec2D(50, 78.667f)},
               {7, 1, Vec2D(30, 80), 2, W, 10, Vec2D(49.091f, 80), Vec2D(31.091f, 80)},
               {4, 0, Vec2D(10, 60), 1, S, 0, {}, {}},
               {5, 1, Vec2D(10, 80), 2, W, 10, Vec2D(29.091f, 80), Vec2D(11.091f, 80)},
               {5, 0, Vec2D(10, 60), 2, W, 9, Vec2D(10, 76.154f), Vec2D(10, 60.154f)},
               {1, 2, Vec2D(30, 60), 0, S, 0, {}, {}},
               {0, 2, Vec2D(30, 40), 1, W, 10, Vec2D(10, 40), Vec2D(28, 40)},
               {0, 1, Vec2D(30, 60), 1, S, 0, {}, {}},
               {3, 2, Vec2D(50, 60), 2, S, 0, {}, {}},
               {2, 2, Vec2D(50, 40), 3, W, 10, Vec2D(30, 40), Vec2D(48, 40)},
               {2, 1, Vec2D(50, 60), 3, W, 10, Vec2D(50, 40), Vec2D(50, 58)},
               {3, 1, Vec2D(30, 60), 2, SweepCase::left, 0, {}, {}},
               {6, 1, Vec2D(30, 60), 3, W, 4, Vec2D(50, 60), Vec2D(50, 66)}},
              0.0005f);
  EXPECT_EQ(record.columnCount(), 80);
  EXPECT_TRUE(record.guards.empty());
}

TEST(Sweep, NoSweepRunsWhenTheEyeIsInNoTriangle) {
  loadWorld(exampleWorld);
  for (const Vec2D eyeAt : {Vec2D(20, 50), Vec2D(100, 100), Vec2D(10, 40)}) {
    const SweepRecord record = recordFrame(eyeAt);
    EXPECT_TRUE(record.calls.empty()) << eyeAt.x << ", " << eyeAt.y;
  }
}

TEST(Sweep, HelpersComputeDeltaIntersectAndAdd) {
  loadWorld(exampleWorld);
  const Vec2D delta = computeDelta(Edge(1, 0)); // from vertex 3 (10, 80) toward vertex 0 (10, 40)
  EXPECT_EQ(delta.x, 0.0f);
  EXPECT_EQ(delta.y, -4.0f);
  int ok = 7;
  const Vec2D p = intersect(Vec2D(0, 0), Vec2D(10, 10), Vec2D(0, 10), Vec2D(10, 0), ok);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(p.x, 5.0f);
  EXPECT_EQ(p.y, 5.0f);
  const Vec2D parallel = intersect(Vec2D(0, 0), Vec2D(10, 0), Vec2D(0, 5), Vec2D(10, 5), ok);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(parallel.x, 0.0f);
  intersect(Vec2D(0, 0), Vec2D(10, 0), Vec2D(3, 3), Vec2D(3, 3), ok);
  EXPECT_EQ(ok, 0) << "a zero-length segment";
  Vec2D moved(1, 2);
  vecAdd(moved, Vec2D(0.5f, -4));
  EXPECT_EQ(moved.x, 1.5f);
  EXPECT_EQ(moved.y, -2.0f);
}

TEST(Sweep, AWallSeenEdgeOnKeepsTheSweepPoint) {
  loadWorld(exampleWorld);
  eye = Vec2D(10, 20); // on the line of the left wall, above it
  currentVec = Vec2D(10, 30);
  SweepRecord record;
  {
    Recording recording(record);
    drawMaze(Edge(1, 0), Vec2D(10, 40));
  }
  ASSERT_EQ(record.calls.size(), 1u);
  EXPECT_TRUE(record.calls[0].columns.empty()) << "nothing left of a boundary on the same ray";
  EXPECT_EQ(currentVec.x, 10.0f);
  EXPECT_EQ(currentVec.y, 30.0f);
}

struct BrokenWorld {
  const char* name;
  std::string text;
  Vec2D eyeAt;
  std::vector<SweepGuard> guards; // each of these must have fired; none when empty
};

bool fired(const SweepRecord& record, SweepGuard which) {
  for (const RecordedGuard& g : record.guards)
    if (g.which == which) return true;
  return false;
}

TEST(Sweep, SweepsOfBrokenMeshesEndInBoundedTime) {
  const BrokenWorld cases[] = {
      // Two copies of one triangle, linked across one edge: the sweep meets
      // the other copy's wall from behind and samples away from the boundary.
      {"overlapping copies",
       "10,40\n50,80\n50,40\n-1\n0,1,2,0,0,0\n0,1,2,0,0,0\n-1\n",
       Vec2D(40, 45),
       {SweepGuard::samples}},
      // A clockwise triangle that shares the eye triangle's open edge in the same direction.
      {"clockwise neighbour", "0,0\n40,0\n20,20\n20,-20\n-1\n0,2,1,0,0,0\n0,1,3,0,0,0\n-1\n", Vec2D(20, 5), {}},
      // Three triangles on one edge: each links only the highest of the others.
      {"three-way edge",
       "0,0\n40,0\n20,20\n20,-20\n20,30\n-1\n0,2,1,0,0,0\n1,3,0,0,0,0\n0,4,1,0,0,0\n-1\n",
       Vec2D(20, 5),
       {SweepGuard::samples}},
      // Overlapping triangles of both orientations whose open edges lead
      // round in a circle: without a bound on the depth it never returns.
      {"a circle of open edges",
       "30,40\n50,50\n30,10\n40,10\n40,10\n50,50\n-1\n"
       "3,1,0,0,0,0\n2,1,5,0,0,0\n5,4,5,0,0,0\n2,3,5,0,0,0\n0,4,3,0,0,0\n1,4,0,0,0,0\n-1\n",
       Vec2D(40, 100.0f / 3),
       {SweepGuard::depth}},
      // A clockwise fan in which every call splits.
      {"a fan that splits at every step",
       "30,10\n30,40\n30,50\n20,10\n-1\n3,1,2,0,0,0\n0,3,1,0,0,0\n3,0,1,0,0,0\n3,2,0,0,0,0\n3,0,2,0,0,0\n2,1,0,0,0,0\n-"
       "1\n",
       Vec2D(80.0f / 3, 100.0f / 3),
       {SweepGuard::depth}},
      // A tangle of flat and repeated triangles that splits faster than it
      // deepens: the calls would double with every level.
      {"a tangle that splits faster than it deepens",
       "50,40\n40,30\n40,40\n50,10\n30,40\n-1\n2,4,1,0,0,0\n4,2,4,0,0,0\n0,0,2,0,0,0\n1,4,4,0,0,0\n1,0,1,0,0,0\n"
       "3,2,1,0,0,0\n4,2,2,0,0,0\n0,4,4,0,0,0\n4,2,1,0,0,0\n1,0,4,0,0,0\n3,1,2,0,0,0\n3,0,1,0,0,0\n0,4,3,0,0,0\n"
       "4,2,2,0,0,0\n4,2,3,0,0,0\n-1\n",
       Vec2D(110.0f / 3, 110.0f / 3),
       {SweepGuard::depth, SweepGuard::calls}},
  };
  for (const BrokenWorld& c : cases) {
    SCOPED_TRACE(c.name);
    loadWorld(c.text);
    const SweepRecord record = recordFrame(c.eyeAt);
    EXPECT_FALSE(record.calls.empty());
    EXPECT_EQ(record.guards.empty(), c.guards.empty());
    for (const SweepGuard g : c.guards) EXPECT_TRUE(fired(record, g)) << sweepGuardName(g) << " did not fire";
    EXPECT_LE(record.calls.size(), size_t(3 * maxSweepCalls(currentTriangle(c.eyeAt))));
    for (const RecordedCall& call : record.calls) {
      EXPECT_LT(call.depth, maxSweepDepth());
      EXPECT_LE(call.columns.size(), size_t(maxWallSamples));
    }
  }
}

TEST(Sweep, NoGuardFiresOnValidMazes) {
  int swept = 0;
  for (std::uint32_t seed = 1; seed <= 12; seed++) {
    MazePlan plan;
    plan.cols = 9;
    plan.rows = 9;
    plan.cell = 10;
    plan.seed = seed;
    plan.loops = static_cast<int>(seed * 5); // from corridors to open halls
    SCOPED_TRACE("seed " + std::to_string(seed));
    loadWorld(generateMaze(plan));
    const Vec2D corner = defaultOrigin(plan);
    // Forty eyes spread over the 90 x 90 maze.
    for (int k = 0; k < 40; k++) {
      const Vec2D at(corner.x + 3.3f + 2.1f * static_cast<float>(k),
                     corner.y + 1.7f + 2.2f * static_cast<float>((k * 7) % 40));
      const SweepRecord record = recordFrame(at);
      if (!record.guards.empty())
        FAIL() << "eye (" << at.x << ", " << at.y << "): guard " << sweepGuardName(record.guards.front().which);
      for (const RecordedCall& call : record.calls) ASSERT_LE(call.columns.size(), 11u);
      swept += record.calls.empty() ? 0 : 1;
    }
  }
  EXPECT_GE(swept, 12 * 40 * 9 / 10) << "most eyes lie inside a triangle and sweep";
}

// Found by the fuzzer: a small tangled world on which a sweep bounded only
// by the tables' capacity made 33,734 calls, each filling its triangle.
TEST(Sweep, ABrokenWorldsSweepIsBoundedByItsOwnSize) {
  loadWorld(readFile(std::string(REGRESSIONS_DIR) + "/fuzz-timeout-calls.txt"));
  ASSERT_EQ(vCount, 10);
  ASSERT_EQ(tCount, 8);
  const SweepRecord record = recordFrame(Vec2D(15, 55));
  EXPECT_FALSE(record.guards.empty());
  EXPECT_LE(record.calls.size(), size_t(3 * (vCount + 1) * tCount));
}

TEST(Sweep, AZeroLengthWallGetsABoundedNumberOfSamples) {
  // Vertices 1 and 2 share a position, so edge 1 of the triangle has no
  // length and sampling along it would never reach the boundary.
  loadWorld("0,0\n40,40\n40,40\n-1\n0,1,2,1,1,1\n-1\n");
  eye = Vec2D(0, 30);
  currentVec = Vec2D(40, 20);
  SweepRecord record;
  {
    Recording recording(record);
    drawMaze(Edge(0, 1), Vec2D(40, 40));
  }
  ASSERT_EQ(record.calls.size(), 1u);
  EXPECT_EQ(record.calls[0].columns.size(), size_t(maxWallSamples));
  ASSERT_EQ(record.guards.size(), 1u);
  EXPECT_EQ(static_cast<int>(record.guards[0].which), static_cast<int>(SweepGuard::samples));
}

} // namespace
