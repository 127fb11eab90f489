/*
 * Checks how a triangle mesh is linked, how its wall flags are reconciled, how edges are stepped
 * across and how a point's triangle is found. The world is global state: a test that needs one
 * reads its own first, and where it looks at reconciled walls after readWorldText it calls
 * computeNeighbors, then correctWalls. The expected values are worked out by hand from small
 * meshes of one to three triangles, or none.
 */
#include <gtest/gtest.h>

#include "tests/support/worlds.h"
#include "world/locate.h"
#include "world/text/reader.h"
#include "world/topology.h"

namespace {

// Uses EXPECT, not ASSERT, so that one wrong column does not hide the other two.
void expectRow(const int (&row)[3], int a, int b, int c) {
  EXPECT_EQ(row[0], a);
  EXPECT_EQ(row[1], b);
  EXPECT_EQ(row[2], c);
}

TEST(Topology, SameEdgeIgnoresDirection) {
  EXPECT_EQ(sameEdge(3, 7, 7, 3), 1);
  EXPECT_EQ(sameEdge(3, 7, 3, 7), 1);
  EXPECT_EQ(sameEdge(3, 7, 3, 8), 0);
  // A degenerate edge: both its ends occur in (3, 7), so a test of membership alone would wrongly
  // call the two the same.
  EXPECT_EQ(sameEdge(3, 3, 3, 7), 0);
}

TEST(Topology, LinksAndReconcilesTheExampleWorld) {
  ASSERT_TRUE(readWorldText(exampleWorld).ok);
  computeNeighbors();
  expectRow(n[0], 1, -1, -1);
  expectRow(n[1], -1, -1, 0);
  EXPECT_EQ(commonEdge(0, 1), 0);
  EXPECT_EQ(commonEdge(1, 0), 2);
  correctWalls();
  expectRow(w[0], 0, 1, 1);
  expectRow(w[1], 1, 1, 0);
}

TEST(Topology, BoundaryEdgesBecomeWallsWhateverTheFileSays) {
  // Triangle 0 has corners 0, 2, 1 and triangle 1 has 0, 3, 2, so they share just the edge between
  // vertices 0 and 2: the first edge of one and the last of the other. All six flags are read as
  // 0, yet the four edges with one triangle must come out as 1.
  ASSERT_TRUE(readWorldText("10,40\n50,40\n50,80\n10,80\n-1\n0,2,1,0,0,0\n0,3,2,0,0,0\n-1\n").ok);
  computeNeighbors();
  correctWalls();
  expectRow(w[0], 0, 1, 1);
  expectRow(w[1], 1, 1, 0);
}

TEST(Topology, TheLowerNumberedTrianglesFlagWinsOnASharedEdge) {
  struct Case {
    const char* name;
    int lowerFlag, higherFlag, expected;
  } cases[] = {{"open below, wall above", 0, 1, 0}, {"wall below, open above", 1, 0, 1}, {"flag 7 below", 7, 0, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The two varied flags sit on the shared edge, first in triangle 0's line and last in triangle
    // 1's. The 7 shows that the winning flag is copied as it is, not turned into 1.
    const std::string text = "10,40\n50,40\n50,80\n10,80\n-1\n0,2,1," + std::to_string(c.lowerFlag) +
                             ",1,1\n0,3,2,1,1," + std::to_string(c.higherFlag) + "\n-1\n";
    ASSERT_TRUE(readWorldText(text).ok);
    computeNeighbors();
    correctWalls();
    EXPECT_EQ(w[0][0], c.expected);
    EXPECT_EQ(w[1][2], c.expected);
  }
}

TEST(Topology, AnEdgeSharedByThreeTrianglesLinksTheHighestOfTheOthers) {
  // Triangles 0, 1 and 2 all have the edge between vertices 0 and 1.
  ASSERT_TRUE(readWorldText("0,0\n10,0\n5,5\n5,-5\n5,10\n-1\n0,2,1,0,0,0\n1,3,0,0,0,0\n0,4,1,0,0,0\n-1\n").ok);
  computeNeighbors();
  EXPECT_EQ(n[0][2], 2);
  EXPECT_EQ(n[1][2], 2);
  EXPECT_EQ(n[2][2], 1);
  correctWalls(); // harmless on such a mesh: every flag stays a flag of the file or 1
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++) EXPECT_TRUE(w[i][j] == 0 || w[i][j] == 1);
}

TEST(Topology, StepsAcrossAnOpenEdgeToTheNeighboursLeftAndRightEdges) {
  loadWorld(exampleWorld);
  const Edge le = getNewLeftEdge(Edge(1, 2));
  const Edge re = getNewRightEdge(Edge(1, 2));
  EXPECT_EQ(le.tIdx, 0);
  EXPECT_EQ(le.eIdx, 2); // from vertex 1 (the far vertex) to vertex 0
  EXPECT_EQ(re.tIdx, 0);
  EXPECT_EQ(re.eIdx, 1); // from vertex 2 to vertex 1
  EXPECT_EQ(isWall(Edge(1, 2)), 0);
  EXPECT_EQ(isWall(Edge(1, 0)), 1);
}

TEST(Topology, CenterOfGravity) {
  loadWorld(exampleWorld);
  const Vec2D c = centerOfGravity(0);
  // Compared exactly, with no tolerance: a change in how the average is rounded can fail here.
  EXPECT_EQ(c.x, 110.0f / 3);
  EXPECT_EQ(c.y, 160.0f / 3);
}

struct Located {
  const char* name;
  Vec2D point;
  int triangle;
};

TEST(PointLocation, FindsTheTriangleStrictlyHoldingAPoint) {
  loadWorld(exampleWorld);
  const Located cases[] = {
      {"the start position", Vec2D(15, 55), 1},
      {"inside the upper triangle", Vec2D(40, 45), 0},
      {"on the shared diagonal", Vec2D(20, 50), -1},
      {"on an outer wall", Vec2D(10, 60), -1},
      {"at a vertex", Vec2D(50, 80), -1},
      {"outside the mesh", Vec2D(100, 100), -1},
      {"far off the map", Vec2D(-1e30f, 1e30f), -1},
  };
  for (const Located& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(currentTriangle(c.point), c.triangle);
  }
}

TEST(PointLocation, LowestIndexWinsAndClockwiseTrianglesHoldNothing) {
  // Triangle 0 is clockwise; triangles 1 and 2 are the same counter-clockwise one.
  ASSERT_TRUE(readWorldText("0,0\n10,0\n0,10\n-1\n0,1,2,0,0,0\n0,2,1,0,0,0\n2,1,0,0,0,0\n-1\n").ok);
  EXPECT_EQ(currentTriangle(Vec2D(2, 2)), 1);
  ASSERT_TRUE(readWorldText("0,0\n10,0\n0,10\n-1\n0,1,2,0,0,0\n-1\n").ok);
  // The triangle 1 of the previous read would hold this point, so -1 also shows that nothing of
  // that world is still searched.
  EXPECT_EQ(currentTriangle(Vec2D(2, 2)), -1);
  ASSERT_TRUE(readWorldText("0,0\n-1\n-1\n").ok);
  EXPECT_EQ(currentTriangle(Vec2D(0, 0)), -1);
}

TEST(Orientation, LeftIsStrictAndMeansLeftOnTheScreen) {
  const Vec2D a(0, 0), b(10, 0);          // walking right along the top of the screen
  EXPECT_EQ(left(Vec2D(5, -1), a, b), 1); // facing right on a y-down screen, up is on the left
  EXPECT_EQ(left(Vec2D(5, 1), a, b), 0);
  EXPECT_EQ(left(Vec2D(5, 0), a, b), 0);
}

} // namespace
