// Everything derived from a frame stays within its stated bound on the
// worst worlds we can build, and a defect the sweep cannot reach changes
// no frame.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "canvas/canvas.h"
#include "explorer/picture/layers.h"
#include "explorer/record/coverage.h"
#include "explorer/session/compose.h"
#include "explorer/session/panel.h"
#include "explorer/session/session.h"
#include "meshes/mesh_check.h"
#include "meshes/stress_worlds.h"
#include "tests/support/process.h"
#include "tests/support/recorder.h"
#include "tests/support/worlds.h"
#include "view/draw.h"
#include "visibility/visible_parts.h"
#include "world/key_lattice.h"
#include "world/locate.h"
#include "world/soundness.h"
#include "world/text/reader.h"

namespace {

std::string demo() { return readFile(WORLDS_DIR "/demo/world.txt"); }

std::vector<HostileWorld> hostile() {
  return hostileWorlds(readFile(REGRESSIONS_DIR "/fuzz-timeout-calls.txt"), demo());
}

// What the truth may cost at eye: its piece budget, and drawn, a part per
// run of vertex directions.
void expectTruthWithinBounds(Vec2D at) {
  const Visibility truth = computeVisibility(at);
  EXPECT_LE(truth.pieces.size(), size_t(8) * (vCount + 1) * tCount + 6);
  size_t parts = 0;
  for (const VisiblePart& part : visibleParts(truth)) parts += !part.whole;
  EXPECT_LE(parts, size_t(tCount) * (vCount / 2 + 1)) << "one triangle's parts are disjoint runs of directions";
}

TEST(Hostile, EveryDerivedComputationEndsWithinItsBound) {
  for (const HostileWorld& world : hostile()) {
    SCOPED_TRACE(world.name);
    WorldLines lines{};
    ASSERT_TRUE(readWorldText(world.text, &lines).ok);
    checkMesh(lines); // ends: the key search walks whole numbers, never a float that stops moving
    const KeyPositions keys = keyPositionsInNoTriangle();
    EXPECT_LE(keys.inNoTriangle.size(), size_t(2000000));
    graphicsMode();
    expectTruthWithinBounds(world.eye);
    Explorer e = startExplorer(world.name, world.eye);
    e.shown.truth = e.playback.stepping = true;
    e.playback.step = static_cast<int>(e.frame.record.calls.size()) / 2;
    const ExplorerPicture picture = composeExplorer(e);
    EXPECT_EQ(picture.image.pixels.size(), size_t(picture.image.width) * picture.image.height);
    const EyeOutcome outcome = judgeEye(world.eye);
    EXPECT_LE(outcome.worstDegrees, 360.0) << "an angle seen is at most a full turn";
  }
}

TEST(Hostile, TheTruthOnABrokenMeshIsCutShortAndSaysSo) {
  loadWorld(paddedToCapacity(readFile(REGRESSIONS_DIR "/fuzz-timeout-calls.txt")));
  graphicsMode();
  Explorer e = startExplorer("tangle", Vec2D(15, 55));
  EXPECT_FALSE(e.frame.truth.complete);
  EXPECT_LE(e.frame.truth.pieces.size(), size_t(16) * (tCount + 1) + 6) << "the tight budget";
  const std::vector<std::string> lines = statusLines(e);
  EXPECT_NE(lines[3].find("cut short"), std::string::npos) << lines[3];
}

// Nothing is cut off on a sound world: the truth and the comparison finish
// at every eye of a lattice over the hardest meshes within the tables.
TEST(Hostile, NothingIsCutShortOnTheHardestSoundMeshes) {
  const std::string worlds[] = {fanWorld(99, Vec2D(64, 48), 45), fanWorld(40, Vec2D(64.3f, 48.1f), 100, 3),
                                hallWorld(9, 9, Vec2D(5, 5), 10, 0.3f, 1), capacityMaze(), demo()};
  for (const std::string& text : worlds) {
    loadWorld(text);
    ASSERT_TRUE(linkedMeshSound);
    graphicsMode();
    std::vector<Vec2D> eyes = latticeEyes(8);
    const std::vector<Vec2D> along = eyesAlongWalls();
    eyes.insert(eyes.end(), along.begin(), along.begin() + std::min<long>(along.size(), 40));
    for (const Vec2D at : eyes) {
      if (currentTriangle(at) < 0) continue;
      SCOPED_TRACE("eye (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")");
      const Explorer e = startExplorer("sound", at);
      EXPECT_TRUE(e.frame.truth.complete);
      EXPECT_TRUE(e.frame.comparison.complete);
    }
  }
}

// A flat triangle joined to nothing, far off the map: the demo's frames stay
// exactly what they were, and check says that no frame is cut.
TEST(Hostile, ADefectTheSweepCannotReachChangesNoFrame) {
  const Vec2D eyes[] = {Vec2D(15, 55), Vec2D(61, 31), Vec2D(103, 79), Vec2D(39, 17)};
  std::vector<std::vector<std::uint8_t>> frames;
  std::vector<size_t> calls;
  for (const bool withDefect : {false, true}) {
    loadWorld(withDefect ? withFlatTriangleAt(demo(), Vec2D(5000, 5000)) : demo());
    EXPECT_EQ(linkedMeshSound != 0, !withDefect);
    for (size_t k = 0; k < std::size(eyes); k++) {
      const SweepRecord record = recordFrame(eyes[k]);
      if (!withDefect) {
        calls.push_back(record.calls.size());
        frames.emplace_back(&canvas[0][0], &canvas[0][0] + sizeof canvas);
        continue;
      }
      EXPECT_EQ(record.calls.size(), calls[k]) << "eye " << k;
      EXPECT_EQ(std::memcmp(frames[k].data(), &canvas[0][0], sizeof canvas), 0) << "eye " << k;
    }
  }
  WorldLines lines{};
  ASSERT_TRUE(readWorldText(withFlatTriangleAt(demo(), Vec2D(5000, 5000)), &lines).ok);
  bool said = false;
  for (const Finding& f : checkMesh(lines))
    said |= f.text.find("not sound at triangle 140") != std::string::npos &&
            f.text.find("no frame is cut short") != std::string::npos;
  EXPECT_TRUE(said);
}

TEST(Hostile, ADefectTheSweepCanReachKeepsTheTightBudget) {
  loadWorld(withVertexAt(demo(), 20, Vec2D(110, 70)));
  const int start = currentTriangle(Vec2D(15, 55));
  ASSERT_GE(start, 0);
  EXPECT_FALSE(soundAround[start]);
  EXPECT_EQ(maxSweepCalls(start), std::max(16, tCount / 3));
  const Unsoundness found = findUnsoundness();
  EXPECT_GT(found.brokenCount, 0);
  EXPECT_GT(found.reached, 100) << "the dragged vertex's triangles are joined to most of the maze";
}

// The parts cover exactly the pixels the pieces cover, one by one.
TEST(Hostile, TheTruthDrawnByPartsCoversWhatItsPiecesCover) {
  loadWorld(demo());
  for (const Vec2D at : {Vec2D(15, 55), Vec2D(61, 31), Vec2D(75.5f, 40.25f), Vec2D(103, 79)}) {
    SCOPED_TRACE("eye (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")");
    const Visibility truth = computeVisibility(at);
    Mask byPieces(640, 480), byParts(640, 480);
    const auto scaled = [](std::vector<OutlinePoint> outline) {
      for (OutlinePoint& p : outline) p = {p.x * sc, p.y * sc};
      return outline;
    };
    for (const VisiblePiece& piece : truth.pieces) markConvex(byPieces, scaled(pieceOutline(truth, piece)));
    for (const VisiblePart& part : visibleParts(truth)) {
      const VisiblePiece asPiece{part.triangle, part.whole, part.wedge, 0};
      markConvex(byParts, scaled(pieceOutline(truth, asPiece)));
    }
    int differing = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < 480; y++)
      for (int x = 0; x < 640; x++)
        if (byPieces.marked(x, y) != byParts.marked(x, y) && differing++ == 0) firstX = x, firstY = y;
    // A pixel whose centre lies on a shared bound within rounding may fall
    // either way; no more than a line's worth.
    EXPECT_LE(differing, 40) << "first at pixel (" << firstX << ", " << firstY << "): pieces "
                             << int(byPieces.marked(firstX, firstY)) << ", parts "
                             << int(byParts.marked(firstX, firstY));
  }
}

TEST(KeyLattice, StopsAtTheFloatsReach) {
  const struct {
    Vec2D lo, hi;
    long long count;
  } cases[] = {
      {Vec2D(10, 40), Vec2D(50, 80), 20LL * 20},
      {Vec2D(1.8e16f, 12), Vec2D(1.8e16f, 40), 0}, // no odd whole number is a float there
      {Vec2D(5.6e20f, -5.6e20f), Vec2D(5.7e20f, 5.6e20f), 0},
      {Vec2D(-3e38f, 0), Vec2D(3e38f, 2), 16777216LL}, // 2^24 odd numbers across, one row
      {Vec2D(NAN, 0), Vec2D(1, 1), 0},
      {Vec2D(2, 2), Vec2D(2, 2), 0},
      {Vec2D(-3, -3), Vec2D(-3, -3), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.lo.x) + ", " + std::to_string(c.lo.y));
    EXPECT_EQ(latticeBetween(c.lo, c.hi).count(), c.count);
  }
}

} // namespace
