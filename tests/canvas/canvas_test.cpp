/*
 * Draws through the graphics calls and the world-to-screen helpers, then checks the canvas, either
 * at chosen pixels or by gathering the non-black ones into a set and comparing it, or its size,
 * with what the geometry predicts. The fixture resets the state before each canvas test. Within a
 * test, pictures add up until a clear, so a count taken after several draws covers them together.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "canvas/canvas.h"
#include "platform/scripted.h"
#include "tests/canvas/pixels.h"
#include "view/draw.h"
#include "world/text/reader.h"

namespace {

using PixelSet = std::set<std::pair<int, int>>;

// Every pixel that is not black.
PixelSet litPixels() {
  // Pairs are (x, y) although the canvas is indexed [y][x]; as a set, two pictures compare equal
  // whatever order their pixels were drawn in.
  PixelSet lit;
  for (int y = 0; y < screenHeight; y++)
    for (int x = 0; x < screenWidth; x++)
      if (canvas[y][x] != BLACK) lit.insert({x, y});
  return lit;
}

class Canvas : public ::testing::Test {
protected:
  // Tests that count pixels without clearing first rely on this leaving a black canvas.
  void SetUp() override {
    resetScript();
    graphicsMode();
  }
};

struct LineCase {
  const char* name;
  int x1, y1, x2, y2;
};

TEST_F(Canvas, LinesCoverOnePixelPerStepOfTheLongerAxisWithinHalfAPixel) {
  const LineCase cases[] = {{"horizontal", 2, 3, 60, 3}, {"vertical", 7, 1, 7, 90},      {"shallow", 0, 0, 60, 20},
                            {"steep", 5, 5, 25, 100},    {"shallow up", 10, 50, 90, 31}, {"steep left", 80, 10, 60, 70},
                            {"diagonal", 3, 3, 40, 40},  {"single pixel", 9, 9, 9, 9}};
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    clearviewport();
    setcolor(WHITE);
    line(c.x1, c.y1, c.x2, c.y2);
    const PixelSet lit = litPixels();
    // The longer axis sets the pixel count: "steep" spans 20 by 95, so 96 pixels. Equal spans
    // count as not steep, so "diagonal" is measured along x and has 38.
    const bool steep = std::abs(c.y2 - c.y1) > std::abs(c.x2 - c.x1);
    const int length = steep ? std::abs(c.y2 - c.y1) : std::abs(c.x2 - c.x1);
    EXPECT_EQ(lit.size(), static_cast<size_t>(length + 1));
    EXPECT_TRUE(lit.count({c.x1, c.y1})) << "first end pixel";
    EXPECT_TRUE(lit.count({c.x2, c.y2})) << "last end pixel";
    // The single pixel case has no extent on either axis; the test for equal x keeps it from
    // dividing by zero.
    for (const auto& [x, y] : lit) {
      // Distance along the shorter axis from the ideal line.
      const double off = steep ? x - (c.x1 + double(y - c.y1) * (c.x2 - c.x1) / (c.y2 - c.y1))
                               : (c.x2 == c.x1 ? 0 : y - (c.y1 + double(x - c.x1) * (c.y2 - c.y1) / (c.x2 - c.x1)));
      EXPECT_LE(std::abs(off), 0.5) << "pixel (" << x << ", " << y << ") is off the line";
    }
  }
}

TEST_F(Canvas, ALineAndItsReverseAreTheSamePixels) {
  // In the tie case the ideal line passes exactly between two pixels, at y 0.5 for x = 1, so
  // rounding that depended on the direction would pick different ones.
  const LineCase cases[] = {{"shallow", 0, 0, 61, 20}, {"steep", 5, 5, 26, 101}, {"tie", 0, 0, 4, 2}};
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    clearviewport();
    line(c.x1, c.y1, c.x2, c.y2);
    const PixelSet forward = litPixels();
    clearviewport();
    line(c.x2, c.y2, c.x1, c.y1);
    EXPECT_EQ(litPixels(), forward);
  }
}

TEST_F(Canvas, LinesAreClippedToTheCanvas) {
  setcolor(WHITE);
  // Only the steps from (0, 0) to (10, 10) are on the canvas, hence 11 pixels.
  line(-10, -10, 10, 10);
  EXPECT_TRUE(pixelIs(0, 0, WHITE));
  EXPECT_TRUE(pixelIs(10, 10, WHITE));
  EXPECT_EQ(litPixels().size(), 11u);
  clearviewport();
  // The ends are the 16-bit extremes, 65535 apart, a difference that no longer fits in 16 bits.
  line(-32768, 240, 32767, 240);
  for (int x = 0; x < screenWidth; x++) ASSERT_TRUE(pixelIs(x, 240, WHITE));
  EXPECT_EQ(litPixels().size(), static_cast<size_t>(screenWidth));
  clearviewport();
  line(700, 10, 900, 300);
  line(-5, -5, -100, 400);
  EXPECT_TRUE(litPixels().empty());
}

TEST_F(Canvas, ACircleOfRadiusTwoIsTwelveSymmetricPixels) {
  setcolor(LIGHTMAGENTA);
  circle(100, 50, 2);
  const auto expected = circlePixels(100, 50);
  expectPixels(expected, LIGHTMAGENTA, "circle");
  EXPECT_EQ(litPixels(), PixelSet(expected.begin(), expected.end()));
  clearviewport();
  circle(0, 0, 2); // clipped at the corner
  // Of the twelve offsets, only these four have neither coordinate negative.
  EXPECT_EQ(litPixels(), (PixelSet{{0, 2}, {2, 0}, {1, 2}, {2, 1}}));
}

TEST_F(Canvas, FillpolyFillsInTheFillColourAndOutlinesInTheDrawingColour) {
  setfillstyle(solidFill, DARKGRAY);
  setcolor(RED);
  // The slanted side is x + y = 60: (11, 48) sums to 59 and is just inside, (30, 30) is on the
  // outline, and (40, 40) is outside.
  const int points[] = {10, 10, 50, 10, 10, 50};
  fillpoly(3, points);
  EXPECT_TRUE(pixelIs(20, 20, DARKGRAY));
  EXPECT_TRUE(pixelIs(11, 48, DARKGRAY));
  EXPECT_TRUE(pixelIs(30, 10, RED));
  EXPECT_TRUE(pixelIs(10, 30, RED));
  EXPECT_TRUE(pixelIs(30, 30, RED));
  EXPECT_TRUE(pixelIs(40, 40, BLACK));
  EXPECT_TRUE(pixelIs(9, 20, BLACK));
  // Every lit pixel lies within the triangle's bounds.
  for (const auto& [x, y] : litPixels()) EXPECT_TRUE(x >= 10 && y >= 10 && x + y <= 60) << x << ", " << y;
}

TEST_F(Canvas, DegeneratePolygonsAreHarmless) {
  setfillstyle(solidFill, DARKGRAY);
  setcolor(RED);
  const int point[] = {5, 5, 5, 5, 5, 5};
  fillpoly(3, point);
  EXPECT_EQ(litPixels(), (PixelSet{{5, 5}}));
  clearviewport();
  const int collinear[] = {0, 0, 10, 10, 20, 20};
  fillpoly(3, collinear);
  // The closing edge from (20, 20) back to (0, 0) retraces the same pixels, so the count stays 21.
  EXPECT_EQ(litPixels().size(), 21u);
  for (const auto& [x, y] : litPixels()) EXPECT_EQ(x, y);
  clearviewport();
  fillpoly(0, point);
  // At row 240 this triangle still reaches about 16000 pixels to each side of x = 0, so the canvas
  // centre lies inside it.
  const int huge[] = {-32768, -32768, 32767, -32768, 0, 32767};
  fillpoly(3, huge);
  EXPECT_TRUE(pixelIs(320, 240, DARKGRAY));
}

TEST_F(Canvas, ClearingPaintsEveryPixelTheBackground) {
  setcolor(WHITE);
  line(0, 0, 639, 479);
  setbkcolor(CYAN);
  clearviewport();
  EXPECT_EQ(litPixels().size(), static_cast<size_t>(screenWidth * screenHeight));
  EXPECT_TRUE(pixelIs(639, 479, CYAN));
  // The background is still CYAN here, yet clearScreen must leave black.
  clearScreen();
  EXPECT_TRUE(litPixels().empty());
}

// A world unit is five pixels and the fraction is dropped towards zero: 10.5 gives 52.5, so 52,
// and -0.1 gives -0.5, so 0. Results beyond the 16-bit range stop at its ends, as -6553.6 does at
// -32768; NAN is expected at the lower end.
TEST(Scale, WorldPointsBecomePixelsByTruncation) {
  struct Case {
    float world;
    int pixel;
  } cases[] = {
      {15, 75},       {55, 275},        {10.5f, 52},      {-0.25f, -1},       {-0.1f, 0},        {0, 0},
      {1e30f, 32767}, {-1e30f, -32768}, {6553.4f, 32767}, {-6553.6f, -32768}, {INFINITY, 32767}, {NAN, -32768}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.world);
    EXPECT_EQ(toPixel(c.world), c.pixel);
  }
}

TEST_F(Canvas, APointIsACircleAroundItsScaledPosition) {
  drawPoint(Vec2D(15, 55), WHITE);
  const auto expected = circlePixels(75, 275);
  EXPECT_EQ(litPixels(), PixelSet(expected.begin(), expected.end()));
  clearScreen();
  drawColumn(Vec2D(10.5f, 20));
  expectPixels(circlePixels(52, 100), LIGHTMAGENTA, "column");
}

TEST_F(Canvas, HugeWorldCoordinatesAreHarmless) {
  drawLine(Vec2D(-1e30f, 48), Vec2D(1e30f, 48), WHITE);
  EXPECT_TRUE(pixelIs(320, 240, WHITE));
  // With NAN at -32768, this line runs from (-32768, 5) to (32767, -32768) and is far above the
  // canvas by x = 0. The point is off the canvas too, so the count below stays at the one full
  // row.
  drawLine(Vec2D(NAN, 1), Vec2D(3e9f, -3e9f), WHITE);
  drawPoint(Vec2D(1e38f, -1e38f), WHITE);
  EXPECT_EQ(litPixels().size(), static_cast<size_t>(screenWidth));
}

TEST_F(Canvas, TrianglesAreOutlinedByTheirWallFlags) {
  // The triangle's line holds three point indices, then a wall flag for each edge; only edge 0 is
  // a wall. The first colour given to drawTriangle is for walls, the second for other edges.
  ASSERT_TRUE(readWorldText("10,10\n50,10\n10,50\n-1\n0,1,2,1,0,0\n-1\n").ok);
  drawTriangle(0, RED, MAGENTA);
  EXPECT_TRUE(pixelIs(150, 50, RED));      // edge 0, from (50, 50) to (250, 50)
  EXPECT_TRUE(pixelIs(150, 150, MAGENTA)); // edge 1, the slanted one
  EXPECT_TRUE(pixelIs(50, 150, MAGENTA));  // edge 2, back up the left side
  drawTriangles();
  EXPECT_TRUE(pixelIs(150, 50, WHITE));
  EXPECT_TRUE(pixelIs(150, 150, BLUE));
  // This has to follow drawTriangles, whose last drawing colour, BLUE, is what the outline check
  // expects.
  fillTriangle(0, DARKGRAY);
  EXPECT_TRUE(pixelIs(100, 100, DARKGRAY));
  EXPECT_TRUE(pixelIs(150, 150, BLUE)) << "the fill outlines in the last drawing colour";
  drawEdge(Edge(0, 1), YELLOW);
  EXPECT_TRUE(pixelIs(150, 150, YELLOW));
}

} // namespace
