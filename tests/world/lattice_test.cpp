// The positions the keys can reach: in our own worlds none lies on an edge,
// where the view would be blank.
#include <gtest/gtest.h>

#include "meshes/maze.h"
#include "meshes/mesh_check.h"
#include "tests/support/process.h"
#include "tests/support/worlds.h"

namespace {

void expectNoBlankPosition(const std::string& world) {
  loadWorld(world);
  const KeyPositions found = keyPositionsInNoTriangle();
  ASSERT_FALSE(found.tooMany);
  if (!found.inNoTriangle.empty())
    ADD_FAILURE() << found.inNoTriangle.size() << " positions in no triangle, the first (" << found.inNoTriangle[0].x
                  << ", " << found.inNoTriangle[0].y << ")";
}

TEST(KeyLattice, TheDemoHasNoPositionOnAnEdge) { expectNoBlankPosition(readFile(WORLDS_DIR "/demo/world.txt")); }

TEST(KeyLattice, GenByDefaultMakesNoPositionOnAnEdge) {
  const struct { int cols, rows; } sizes[] = {{1, 1}, {3, 3}, {10, 7}, {9, 9}, {24, 3}, {4, 19}};
  for (const auto& size : sizes)
    for (std::uint32_t seed : {1u, 7u, 11u, 4000000000u}) {
      SCOPED_TRACE(std::to_string(size.cols) + " x " + std::to_string(size.rows) + ", seed " + std::to_string(seed));
      MazePlan plan;
      plan.cols = size.cols;
      plan.rows = size.rows;
      plan.seed = seed;
      plan.loops = static_cast<int>(seed % 13);
      expectNoBlankPosition(generateMaze(plan));
    }
}

TEST(KeyLattice, FindsThePositionsOnAnEdge) {
  // The example's diagonal runs through (11, 41), (13, 43), ... (49, 79),
  // and its sides through none: x and y are odd, the sides even.
  loadWorld(exampleWorld);
  const KeyPositions found = keyPositionsInNoTriangle();
  ASSERT_EQ(found.inNoTriangle.size(), 20u);
  EXPECT_EQ(found.inNoTriangle.front().x, 11);
  EXPECT_EQ(found.inNoTriangle.front().y, 41);
  EXPECT_EQ(found.inNoTriangle.back().x, 49);
  EXPECT_EQ(found.inNoTriangle.back().y, 79);
}

// Found by the fuzzer: a vertex mutated to y = 800566 gave a map of millions
// of key positions, each one a point location, and check took 17 s under
// the sanitizers. Such a map is not searched.
TEST(KeyLattice, AMapFarLargerThanTheScreenIsNotSearched) {
  loadWorld(readFile(REGRESSIONS_DIR "/fuzz-timeout-key-lattice.txt"));
  EXPECT_TRUE(keyPositionsInNoTriangle().tooMany);
}

// Found by the fuzzer: a flat triangle at x = 5.6e20, where adding 2 to a
// float or a double leaves it as it was, held the search in one place for
// ever. No odd whole number is a float out there: nothing is searched.
TEST(KeyLattice, AMapFarOutEndsAtOnce) {
  loadWorld(readFile(REGRESSIONS_DIR "/fuzz-timeout-flat-far-out.txt"));
  const KeyPositions found = keyPositionsInNoTriangle();
  EXPECT_FALSE(found.tooMany);
  EXPECT_TRUE(found.inNoTriangle.empty());
}

} // namespace
