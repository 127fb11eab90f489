// The sound sweep: what the designed sweep misses it finds, it fills nothing
// the eye does not see, every column it draws is where the eye sees its
// wall and every wall the eye sees gets one; and on the worked examples it
// is the designed sweep, call for call.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "canvas/canvas.h"
#include "explorer/record/coverage.h"
#include "explorer/record/sweep_record.h"
#include "meshes/maze.h"
#include "meshes/stress_worlds.h"
#include "tests/support/process.h"
#include "tests/support/recorder.h"
#include "tests/support/worlds.h"
#include "view/draw.h"
#include "view/sweep_choice.h"
#include "visibility/compare.h"
#include "visibility/region.h"
#include "world/locate.h"

namespace {

// Runs the body with the sound sweep chosen, and puts the designed one back.
struct SoundSweep {
  SoundSweep() { chooseSweep(SweepKind::sound); }
  ~SoundSweep() { chooseSweep(SweepKind::designed); }
  SoundSweep(const SoundSweep&) = delete;
  SoundSweep& operator=(const SoundSweep&) = delete;
};

TEST(SoundSweep, IsTheDesignedSweepCallForCallOnTheWorkedExamples) {
  for (const std::string& world : {exampleWorld, roomWorld}) {
    loadWorld(world);
    const SweepRecord designed = recordFrame(Vec2D(15, 55));
    SoundSweep sound;
    const SweepRecord restated = recordFrame(Vec2D(15, 55));
    ASSERT_EQ(restated.calls.size(), designed.calls.size());
    for (size_t k = 0; k < designed.calls.size(); k++) {
      SCOPED_TRACE("call " + std::to_string(k));
      const RecordedCall &a = designed.calls[k], &b = restated.calls[k];
      EXPECT_EQ(b.front.tIdx, a.front.tIdx);
      EXPECT_EQ(b.front.eIdx, a.front.eIdx);
      EXPECT_EQ(b.how, a.how);
      ASSERT_EQ(b.columns.size(), a.columns.size());
      for (size_t c = 0; c < a.columns.size(); c++) {
        EXPECT_EQ(b.columns[c].x, a.columns[c].x) << "column " << c;
        EXPECT_EQ(b.columns[c].y, a.columns[c].y) << "column " << c;
      }
    }
  }
}

// A sound triangle far from the origin, where a float's step is 8. A tenth
// of its floor wall is under half of that, so a sample point stepped along
// it stays where it was: the sound sweep takes that wall's first sample and
// stops, saying so. Along its slanting right wall the step's x part is lost
// the same way, so the designed sweep's samples there climb in y alone,
// always left of the upright clip ray, past the wall's end until the
// sweep's budget stops them; the sound sweep's stop at the end.
TEST(SoundSweep, StopsAtAStepThatDoesNotMoveItsPointAndAtTheEndOfAWall) {
  loadWorld("100000000,0\n100000032,0\n100000016,32\n-1\n0,2,1,1,1,1\n-1\n");
  ASSERT_TRUE(soundAround[0]);
  const Vec2D at(100000016, 8);
  const SweepRecord designed = recordFrame(at);
  SoundSweep chosen;
  const SweepRecord sound = recordFrame(at);
  const Edge floor(0, 2), right(0, 1);
  auto callOn = [](const SweepRecord& record, Edge e) {
    for (const RecordedCall& call : record.calls)
      if (call.front.tIdx == e.tIdx && call.front.eIdx == e.eIdx) return call;
    ADD_FAILURE() << "no call on edge " << e.eIdx;
    return RecordedCall{};
  };
  EXPECT_EQ(callOn(designed, right).columns.size(), size_t(maxLongWallSamples)) << "the fault this guards against";
  ASSERT_EQ(sound.guards.size(), 1u);
  EXPECT_EQ(static_cast<int>(sound.guards[0].which), static_cast<int>(SweepGuard::samples));
  EXPECT_EQ(sound.guards[0].front.eIdx, floor.eIdx);
  EXPECT_EQ(callOn(sound, floor).columns.size(), 1u);
  EXPECT_LE(callOn(sound, right).columns.size(), size_t(deltaFactor + 1));
}

// The gallery's worlds, each shrunk to the least that shows a miss of the
// designed sweep: from the eye beside each, the sound sweep fills what the
// designed one misses.
TEST(SoundSweep, FindsWhatTheDesignedSweepMissesInTheGallery) {
  for (const char* name : {"demo-miss", "maze-9x9-miss", "maze-6x4-miss"}) {
    SCOPED_TRACE(name);
    const std::string folder = std::string(WORLDS_DIR) + "/gallery/" + name;
    loadWorld(readFile(folder + "/world.txt"));
    graphicsMode();
    const std::string eyeText = readFile(folder + "/eye.txt");
    const Vec2D at(std::stof(eyeText), std::stof(eyeText.substr(eyeText.find(',') + 1)));
    const EyeOutcome designed = judgeEye(at);
    EXPECT_GT(designed.missed, 0);
    SoundSweep sound;
    const EyeOutcome restated = judgeEye(at);
    EXPECT_EQ(restated.missed, 0);
    EXPECT_EQ(restated.overfilled, 0);
    EXPECT_EQ(restated.unseenColumns, 0);
  }
}

struct NamedWorld {
  std::string name;
  std::string text;
};

std::vector<NamedWorld> worldsToTry() {
  std::vector<NamedWorld> worlds = {
      {"the demo", readFile(WORLDS_DIR "/demo/world.txt")},
      {"the example", exampleWorld},
      {"the room", roomWorld},
      {"a fan of 99 spokes", fanWorld(99, Vec2D(64, 48), 45)},
      {"a fan of 40 spokes seen from its walls", fanWorld(40, Vec2D(64.3f, 48.1f), 100, 3)},
      {"an open hall of 9 x 9 jittered cells", hallWorld(9, 9, Vec2D(5, 5), 10, 0.3f, 1)},
      {"an open hall far larger than the screen", hallWorld(9, 9, Vec2D(-3000, -3000), 700, 0.3f, 3)},
      {"a corridor of 49 cells", corridorWorld(49, Vec2D(1, 40), 2.5f)},
      {"a comb of 24 teeth", combWorld(24, Vec2D(2, 10), 5, 60)},
      {"a maze at capacity", capacityMaze()},
  };
  const struct {
    int cols, rows;
    std::uint32_t seed;
    int loops;
  } mazes[] = {{3, 2, 5, 1}, {6, 4, 1, 3}, {9, 9, 7, 0}, {11, 7, 11, 20}, {2, 3, 3, 1}};
  for (const auto& m : mazes) {
    MazePlan plan;
    plan.cols = m.cols, plan.rows = m.rows, plan.seed = m.seed, plan.loops = m.loops;
    worlds.push_back(
        {"a maze of " + std::to_string(m.cols) + " x " + std::to_string(m.rows) + ", seed " + std::to_string(m.seed),
         generateMaze(plan)});
  }
  return worlds;
}

// x moved n floats up (n < 0: down).
float steps(float x, int n) {
  for (; n > 0; n--) x = std::nextafter(x, INFINITY);
  for (; n < 0; n++) x = std::nextafter(x, -INFINITY);
  return x;
}

// The eyes worth trying: every key position (or a lattice over a map too
// large for them), random points, and points on and a few float steps off
// every edge and vertex.
std::vector<Vec2D> eyesToTry(std::mt19937& random) {
  bool tooMany = false;
  std::vector<Vec2D> eyes = keyLatticeInMesh(20000, tooMany);
  if (tooMany) eyes = latticeEyes(60);
  Vec2D low = v[0], high = v[0];
  for (int k = 0; k < vCount; k++)
    low = Vec2D(std::min(low.x, v[k].x), std::min(low.y, v[k].y)),
    high = Vec2D(std::max(high.x, v[k].x), std::max(high.y, v[k].y));
  std::uniform_real_distribution<float> across(0, 1);
  for (int k = 0; k < 300; k++)
    eyes.emplace_back(low.x + across(random) * (high.x - low.x), low.y + across(random) * (high.y - low.y));
  for (int i = 0; i < tCount; i++)
    for (int j = 0; j < 3; j++) {
      const Vec2D a = v[t[i][j]], b = v[t[i][(j + 1) % 3]];
      const Vec2D mid((a.x + b.x) / 2, (a.y + b.y) / 2);
      for (const int n : {-3, 0, 2})
        eyes.emplace_back(steps(mid.x, n), steps(mid.y, -n)), eyes.emplace_back(steps(a.x, n), steps(a.y, n));
    }
  return eyes;
}

TEST(SoundSweep, MissesNothingFillsNothingExtraAndDrawsNoColumnUnseen) {
  std::mt19937 random(20261225);
  SoundSweep sound;
  for (const NamedWorld& world : worldsToTry()) {
    SCOPED_TRACE(world.name);
    loadWorld(world.text);
    graphicsMode();
    int judged = 0;
    for (const Vec2D at : eyesToTry(random)) {
      const EyeOutcome o = judgeEye(at);
      if (o.triangle < 0) continue;
      judged++;
      if (o.missed || o.overfilled || o.unseenColumns)
        ADD_FAILURE() << "eye (" << at.x << ", " << at.y << "): missed " << o.missed << ", over-filled " << o.overfilled
                      << ", unseen columns " << o.unseenColumns;
    }
    EXPECT_GT(judged, 100);
  }
}

// The walls the eye truly sees that the sound sweep from at leaves without
// a column where it sees them, as text; empty when there are none.
std::string bareWallsAt(Vec2D at) {
  canvasMuted = 1;
  const FrameRecord record = recordSweepWith(SweepKind::sound, at);
  canvasMuted = 0;
  const BareWalls bare = wallsSeenWithoutColumn(computeVisibility(at), sweptColumns(record));
  std::string text = bare.complete ? "" : " (not all judged)";
  for (const Edge& e : bare.walls)
    text += " wall " + std::to_string(e.tIdx) + "." + std::to_string(e.eIdx) + " (" + std::to_string(edgeStart(e).x) +
            ", " + std::to_string(edgeStart(e).y) + ")-(" + std::to_string(edgeEnd(e).x) + ", " +
            std::to_string(edgeEnd(e).y) + ")";
  return text;
}

std::string demoWorld() { return readFile(WORLDS_DIR "/demo/world.txt"); }
std::string galleryWorld(const char* name) {
  return readFile(std::string(WORLDS_DIR) + "/gallery/" + name + "/world.txt");
}
// Worlds an earlier shrink made, kept as they were for the eyes found in them.
std::string regression(const char* name) { return readFile(std::string(REGRESSIONS_DIR) + "/" + name); }

struct BareWallCase {
  const char* what;
  std::string world;
  Vec2D eye;
};

// Eyes where the sound sweep once left a seen wall bare, by what did it.
const BareWallCase bareWallCases[] = {
    // The crossing with the wall's line rounds 2e-5 past its end: the
    // sampler dropped the whole wall, not the one sample.
    {"the example's left wall from beside it", exampleWorld, Vec2D(10.540976f, 51.676064f)},
    {"the example's bottom wall from just above it", exampleWorld, Vec2D(22.3205109f, 79.1195831f)},
    // The last step of a wall went past the next, narrower wedge, and the
    // wall seen through it was taken as passed.
    {"the room from near its corner", roomWorld, Vec2D(11, 43)},
    {"the demo from its top-left cell", demoWorld(), Vec2D(7, 5)},
    {"the demo's gallery world from its eye", regression("sound-bare-wall-demo-miss.txt"), Vec2D(9, 57)},
    // A wedge so narrow that its one sample rounds onto its clip ray.
    {"the demo a few units in the last place off a corner", demoWorld(), Vec2D(12.4999981f, 9.99999714f)},
    {"the 9 x 9 gallery maze just off a wall", regression("sound-bare-wall-maze-9x9.txt"), Vec2D(103, 16.0000057f)},
    {"a large hall just off a vertex", hallWorld(9, 9, Vec2D(-3000, -3000), 700, 0.3f, 3),
     Vec2D(3299.99927f, -200.000046f)},
    {"a comb just off a tooth", combWorld(24, Vec2D(2, 10), 5, 60), Vec2D(6.37499952f, 45.0000114f)},
    {"a fan with walled spokes", fanWorld(40, Vec2D(64.3f, 48.1f), 100, 3), Vec2D(138.376617f, 59.8325844f)},
};

TEST(SoundSweep, GivesAColumnToEveryWallSeenWhereItOnceDroppedOne) {
  for (const BareWallCase& c : bareWallCases) {
    SCOPED_TRACE(c.what);
    loadWorld(c.world);
    graphicsMode();
    ASSERT_GE(currentTriangle(c.eye), 0);
    EXPECT_EQ(bareWallsAt(c.eye), "") << "eye (" << c.eye.x << ", " << c.eye.y << ")";
  }
}

// Eyes on every vertex (so on every wall's ends) and one to three float
// steps off it, along each axis and both diagonals.
std::vector<Vec2D> eyesAtVertices() {
  const int offsets[][2] = {{0, 0},  {1, 0},  {-1, 0}, {0, 1},   {0, -1}, {2, 0},  {0, -2},
                            {2, -2}, {-2, 2}, {3, 3},  {-3, -3}, {3, -3}, {-3, 3}, {-1, 1}};
  std::vector<Vec2D> eyes;
  for (int k = 0; k < vCount; k++)
    for (const auto& o : offsets) eyes.emplace_back(steps(v[k].x, o[0]), steps(v[k].y, o[1]));
  return eyes;
}

// Where the program's triangle does not hold the eye by the exact test,
// both sweeps start from a triangle the eye is not in and may miss what it
// sees (a fan's hub, a few steps off): that is the point location's, and
// such eyes are left out.
TEST(SoundSweep, GivesAColumnToEveryWallSeenFromOnAndJustOffEveryVertex) {
  std::vector<NamedWorld> worlds = worldsToTry();
  for (const char* name : {"demo-miss", "maze-9x9-miss", "maze-6x4-miss"})
    worlds.push_back({std::string("the gallery's ") + name, galleryWorld(name)});
  for (const NamedWorld& world : worlds) {
    SCOPED_TRACE(world.name);
    loadWorld(world.text);
    graphicsMode();
    int judged = 0;
    for (const Vec2D at : eyesAtVertices()) {
      const int ct = currentTriangle(at);
      if (ct < 0 || !triangleHolds(ct, at)) continue;
      judged++;
      const std::string bare = bareWallsAt(at);
      if (!bare.empty()) ADD_FAILURE() << "eye (" << at.x << ", " << at.y << "):" << bare;
    }
    EXPECT_GT(judged, vCount);
  }
}

} // namespace
