#include <gtest/gtest.h>

#include <cstring>

#include "app/frame.h"
#include "app/navigation.h"
#include "platform/scripted.h"
#include "tests/canvas/pixels.h"
#include "tests/canvas/reference_raster.h"
#include "tests/support/worlds.h"
#include "view/draw.h"
#include "view/held_sweep.h"

namespace {

// Runs the display loop on the example world from the start position until
// the scripted keys are used up.
const std::vector<Frame>& runLoop(const std::string& keys) {
  loadWorld(exampleWorld);
  eye = Vec2D(15, 55);
  resetScript();
  scriptKeys(keys);
  scriptEndsLoop(true);
  EXPECT_THROW(displayLoop(), ScriptEnded);
  EXPECT_EQ(screenOpenCount(), 1) << "the screen is opened once";
  return shownFrames();
}

// The white pixels of a frame, whose centre is the eye.
std::pair<int, int> eyePixel(const Frame& f) {
  long sx = 0, sy = 0, count = 0;
  for (int y = 0; y < screenHeight; y++)
    for (int x = 0; x < screenWidth; x++)
      if (framePixel(f, x, y) == WHITE) {
        sx += x;
        sy += y;
        count++;
      }
  if (count != 12) return {-1, -1};
  return {static_cast<int>(sx / count), static_cast<int>(sy / count)};
}

TEST(Frame, TheExampleWorldsFirstFrame) {
  runLoop("");
  // Both triangles dark grey inside.
  expectPixels({{100, 350}, {70, 390}, {200, 225}, {240, 210}}, DARKGRAY, "fill");
  // Outlines in red and magenta cover the whole wireframe.
  expectPixels({{100, 400}, {150, 400}, {50, 300}, {150, 200}, {250, 300}}, RED, "walls");
  expectPixels({{100, 250}, {150, 300}, {200, 350}}, MAGENTA, "the open diagonal");
  // The right wall's ten columns were drawn last and keep their whole circles.
  for (int k = 0; k < 10; k++) {
    auto circle = circlePixels(250, 200 + 20 * k);
    std::erase_if(circle, [](const std::pair<int, int>& p) { return p.first == 250; });
    expectPixels(circle, LIGHTMAGENTA, "right wall column " + std::to_string(k));
  }
  // Earlier columns keep only their parts outside the square: fills covered the rest.
  expectPixels({{48, 220}, {48, 380}, {70, 402}, {230, 402}, {50, 198}, {230, 198}}, LIGHTMAGENTA, "outer halves");
  expectPixels({{52, 220}, {70, 398}, {230, 202}}, DARKGRAY, "inner halves, filled over");
  // The eye, white, on top.
  expectPixels(circlePixels(75, 275), WHITE, "the eye");
  // Nothing beyond the square and the circles on its walls.
  for (int y = 0; y < screenHeight; y++)
    for (int x = 0; x < screenWidth; x++)
      if (x < 48 || x > 252 || y < 198 || y > 402) {
        ASSERT_TRUE(pixelIs(x, y, BLACK)) << saveCanvas("first-frame");
      }
}

TEST(Frame, WithTheEyeOutsideOnlyTheWireframeAndTheEyeAreDrawn) {
  loadWorld(exampleWorld);
  resetScript();
  graphicsMode();
  eye = Vec2D(100, 30);
  drawFrame();
  expectPixels({{100, 400}, {50, 300}, {150, 200}, {250, 300}}, WHITE, "walls");
  expectPixels({{100, 250}, {150, 300}}, BLUE, "the open diagonal");
  expectPixels({{100, 350}, {200, 225}}, BLACK, "no fill");
  expectPixels(circlePixels(500, 150), WHITE, "the eye");
}

TEST(Keys, EachKeyMovesTheEyeAndRedrawsOnce) {
  const auto& frames = runLoop("662");
  ASSERT_EQ(frames.size(), 4u) << "the first frame and one per key";
  EXPECT_EQ(eye.x, 19.0f);
  EXPECT_EQ(eye.y, 57.0f);
  EXPECT_EQ(eyePixel(frames[0]), std::make_pair(75, 275));
  EXPECT_EQ(eyePixel(frames[1]), std::make_pair(85, 275));
  EXPECT_EQ(eyePixel(frames[2]), std::make_pair(95, 275));
  EXPECT_EQ(eyePixel(frames[3]), std::make_pair(95, 285));
}

TEST(Keys, OtherCharactersOnlyRedraw) {
  struct Case {
    const char* name;
    std::string keys;
    size_t frames;
    float x, y;
  } cases[] = {
      {"upper-case Q", "Q", 2, 15, 55},
      {"a cursor key is two characters", std::string("\0H", 2), 3, 15, 55},
      {"the second character of a two-character key counts on its own",
       std::string("\0"
                   "8",
                   2),
       3, 15, 53},
      {"up and left", "84", 3, 13, 53},
      {"eight steps left take the eye off the screen", "44444444", 9, -1, 55},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto& frames = runLoop(c.keys);
    EXPECT_EQ(frames.size(), c.frames);
    EXPECT_EQ(eye.x, c.x);
    EXPECT_EQ(eye.y, c.y);
    if (c.x == 15 && c.y == 55) {
      for (const Frame& f : frames)
        EXPECT_TRUE(f == frames.front()) << "a key that moves nothing redraws the same frame";
    }
  }
}

TEST(Keys, NavigationReportsWhetherAKeyWasWaiting) {
  resetScript();
  Vec2D at(1, 1);
  EXPECT_EQ(navigation(at), 0);
  scriptKeys("x");
  EXPECT_EQ(navigation(at), 1);
  EXPECT_EQ(navigation(at), 0);
  EXPECT_EQ(at.x, 1.0f);
}

TEST(KeysDeathTest, QuitsWithStatusZero) { EXPECT_EXIT(runLoop("6q6"), ::testing::ExitedWithCode(0), ""); }

// A sweep's drawings, more than the held sweep can hold at once: swept
// triangles, and runs of wall samples over the screen, the same sample
// now and then twice in a row.
void drawSweepLike() {
  for (int k = 0; k < 50000; k++) {
    if (k % 3 == 0 && k < 30000) { // then a run of samples longer than the room for them
      fillSweptTriangle(k / 3 % tCount);
    } else {
      const int at = k % 5 == 0 ? k - 1 : k; // the sample before, again
      drawColumn(Vec2D(static_cast<float>(at * 37 % 1300) / 10, static_cast<float>(at * 53 % 970) / 10));
    }
  }
}

TEST(HeldSweep, DrawsInPartsWhatItCannotHoldAtOnceTheSameAsDrawingItAsItCame) {
  loadWorld(roomWorld);
  static std::uint8_t expected[screenHeight][screenWidth];
  resetCanvas();
  drawSweepLike();
  std::memcpy(expected, canvas, sizeof expected);
  resetCanvas();
  holdSweep();
  drawSweepLike();
  drawHeldSweep();
  EXPECT_EQ(canvasDifference(expected), "");
}

} // namespace
