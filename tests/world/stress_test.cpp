// The sweep on the hardest sound meshes within the tables, and the bound on
// the work of a frame on meshes that are not sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "meshes/stress_worlds.h"
#include "tests/support/process.h"
#include "tests/support/recorder.h"
#include "tests/support/worlds.h"
#include "view/sweep.h"
#include "world/locate.h"
#include "world/soundness.h"

namespace {

struct World {
  const char* name;
  std::string text;
};

// Meshes at or near the tables' capacity that make the sweep work hardest:
// every vertex splitting the view, long paths, huge triangles.
std::vector<World> hardSoundWorlds() {
  return {
      {"a fan of 99 spokes", fanWorld(99, Vec2D(64, 48), 45)},
      {"a fan of 99 spokes, far larger than the screen", fanWorld(99, Vec2D(64, 48), 6000, 5)},
      {"an open hall of 9 x 9 jittered cells", hallWorld(9, 9, Vec2D(5, 5), 10, 0.3f, 1)},
      {"an open hall filling the screen", hallWorld(11, 7, Vec2D(0, 0), 11, 0.3f, 2)},
      {"an open hall far larger than the screen", hallWorld(9, 9, Vec2D(-3000, -3000), 700, 0.3f, 3)},
      {"a corridor of 49 cells", corridorWorld(49, Vec2D(1, 40), 2.5f)},
      {"a comb of 24 teeth", combWorld(24, Vec2D(2, 10), 5, 60)},
      {"a maze at capacity", capacityMaze()},
  };
}

// The sound sweep's orientation tests share one error bound, worked out
// from the corners' reach: it must follow the world last linked, a larger
// one or a smaller one.
TEST(Soundness, CornerReachFollowsTheWorldLastLinked) {
  const auto largestCorner = [] {
    float most = 0;
    for (int i = 0; i < tCount; i++)
      for (const int k : t[i]) most = std::max({most, std::fabs(v[k].x), std::fabs(v[k].y)});
    return most;
  };
  const std::string demo = readFile(std::string(WORLDS_DIR) + "/demo/world.txt");
  for (const float scale : {1.0f, 1e6f, 1e-6f, 1.0f}) {
    SCOPED_TRACE(scale);
    loadWorld(scaledWorld(demo, scale));
    EXPECT_EQ(cornerReach, largestCorner());
  }
}

TEST(Soundness, TellsSoundMeshesFromBrokenOnes) {
  const struct {
    const char* name;
    std::string text;
    bool sound;
  } cases[] = {
      {"the example world", exampleWorld, true},
      {"the room", roomWorld, true},
      {"the demo maze", readFile(std::string(WORLDS_DIR) + "/demo/world.txt"), true},
      {"two triangles meeting only at a vertex", "0,0\n10,0\n0,10\n-10,0\n0,-10\n-1\n0,2,1,0,0,0\n0,4,3,0,0,0\n-1\n",
       true},
      {"a clockwise triangle", "0,0\n10,0\n0,10\n-1\n0,1,2,0,0,0\n-1\n", false},
      {"a flat triangle", "0,0\n10,0\n20,0\n-1\n0,2,1,0,0,0\n-1\n", false},
      {"a vertex named twice", "0,0\n10,0\n0,10\n-1\n0,2,2,0,0,0\n-1\n", false},
      {"two copies of one triangle", "0,0\n10,0\n0,10\n-1\n0,2,1,0,0,0\n0,2,1,0,0,0\n-1\n", false},
      {"crossing triangles that share no edge", "0,0\n10,0\n0,10\n5,-5\n5,8\n12,4\n-1\n0,2,1,0,0,0\n3,4,5,0,0,0\n-1\n",
       false},
      {"an edge of three triangles", "0,0\n40,0\n20,20\n20,-20\n20,30\n-1\n0,2,1,0,0,0\n1,3,0,0,0,0\n0,4,1,0,0,0\n-1\n",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    loadWorld(c.text);
    EXPECT_EQ(linkedMeshSound != 0, c.sound);
  }
}

TEST(Stress, NoGuardFiresOnTheHardestSoundMeshes) {
  for (const World& world : hardSoundWorlds()) {
    SCOPED_TRACE(world.name);
    loadWorld(world.text);
    ASSERT_TRUE(linkedMeshSound);
    int swept = 0;
    for (const Vec2D at : latticeEyes(12)) {
      if (currentTriangle(at) < 0) continue;
      const SweepRecord record = recordFrame(at);
      if (!record.guards.empty())
        FAIL() << "eye (" << at.x << ", " << at.y << "): guard " << sweepGuardName(record.guards.front().which);
      swept++;
    }
    EXPECT_GT(swept, 60);
  }
}

// With the eye at a point of a wall, rounded to floats, the walls through
// it are seen almost end-on: the sweep point slid onto such a wall lands
// far off it, and the loop runs on well past 2 x 10 + 1 samples before it
// ends by itself. Each wall must get exactly the samples of the loop run
// without any guard.
TEST(Stress, AWallSeenAlmostEndOnIsSampledUntilTheLoopEndsByItself) {
  loadWorld(fanWorld(40, Vec2D(64.3f, 48.1f), 100, 3));
  ASSERT_TRUE(linkedMeshSound);
  size_t longest = 0;
  for (const Vec2D at : eyesAlongWalls()) {
    if (currentTriangle(at) < 0) continue;
    SCOPED_TRACE("eye (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")");
    const SweepRecord record = recordFrame(at);
    EXPECT_TRUE(record.guards.empty());
    for (const RecordedCall& call : record.calls) {
      if (call.columns.empty()) continue;
      // The loop as designed, from the first sample on, with no guard.
      Vec2D p = call.columns.front();
      size_t natural = 0;
      for (; left(p, at, call.clipVec) && natural < 10'000'000; natural++) vecAdd(p, computeDelta(call.front));
      EXPECT_EQ(call.columns.size(), natural);
      longest = std::max(longest, call.columns.size());
    }
  }
  EXPECT_GT(longest, size_t(maxWallSamples)) << "the fan has walls seen almost end-on";
}

TEST(Stress, AWallSeenFromBehindStillStops) {
  // Eye on the far side of a wall, sampling away from the boundary: the
  // loop would run until the steps no longer move the point.
  loadWorld(exampleWorld);
  eye = Vec2D(20, 30); // above the top wall, looking at it from outside
  currentVec = Vec2D(50, 40);
  SweepRecord record;
  {
    Recording recording(record);
    drawMaze(Edge(0, 2), Vec2D(10, 40)); // the top wall; its samples step right, away from the boundary
  }
  ASSERT_EQ(record.guards.size(), 1u);
  EXPECT_STREQ(sweepGuardName(record.guards[0].which), "samples");
  EXPECT_LE(record.columnCount(), maxLongWallSamples);
}

// The fuzzer's tangle padded to the tables' capacity with vertices and
// triangles that no sweep reaches: a budget that grew with the tables came
// to 33,734 calls a frame on it, each filling its triangle.
TEST(Stress, AFrameOnABrokenMeshAtCapacityStaysWithinItsBudget) {
  loadWorld(paddedToCapacity(readFile(std::string(REGRESSIONS_DIR) + "/fuzz-timeout-calls.txt")));
  ASSERT_EQ(vCount, vertexNo);
  ASSERT_EQ(tCount, triangleNo);
  EXPECT_FALSE(linkedMeshSound);
  const SweepRecord record = recordFrame(Vec2D(15, 55));
  EXPECT_FALSE(record.guards.empty());
  EXPECT_LE(record.calls.size(), size_t(3 * maxSweepCalls(currentTriangle(Vec2D(15, 55)))));
  EXPECT_LE(record.calls.size(), size_t(triangleNo + 3)) << "about one call a triangle, not 33,734";
}

} // namespace
