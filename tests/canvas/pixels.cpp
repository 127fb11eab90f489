/*
 * Reads back single canvas pixels and turns a mismatch into a message with its position and both
 * values. expectPixels goes through its whole list before it saves the frame, so one PNG serves
 * all the failures of a call.
 */
#include "tests/canvas/pixels.h"

#include "formats/png.h"

int pixelAt(int x, int y) {
  // The bounds come first, so a point off the canvas gives -1 and never indexes the array.
  if (x < 0 || y < 0 || x >= screenWidth || y >= screenHeight) return -1;
  return canvas[y][x];
}

::testing::AssertionResult pixelIs(int x, int y, int expected) {
  const int held = pixelAt(x, y);
  if (held == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") held " << held << ", expected " << expected;
}

std::string saveCanvas(const std::string& name) {
  const std::string path = name + ".png";
  const std::string error = writePalettePng(path.c_str(), &canvas[0][0], screenWidth, screenHeight);
  return error.empty() ? "frame saved as " + path : "could not save the frame: " + error;
}

// The border of the 5 by 5 square about the centre without its four corners: around (10, 10) the
// top row is (9, 8), (10, 8), (11, 8).
std::vector<std::pair<int, int>> circlePixels(int cx, int cy) {
  return {{cx, cy - 2},     {cx, cy + 2},     {cx - 2, cy},     {cx + 2, cy},     {cx - 1, cy - 2}, {cx + 1, cy - 2},
          {cx - 1, cy + 2}, {cx + 1, cy + 2}, {cx - 2, cy - 1}, {cx - 2, cy + 1}, {cx + 2, cy - 1}, {cx + 2, cy + 1}};
}

void expectPixels(const std::vector<std::pair<int, int>>& pixels, int color, const std::string& what) {
  bool all = true;
  for (const auto& [x, y] : pixels) {
    const auto r = pixelIs(x, y, color);
    if (!r) {
      ADD_FAILURE() << what << ": " << r.message();
      all = false;
    }
  }
  if (!all) {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    ADD_FAILURE() << saveCanvas(std::string(info->test_suite_name()) + "." + info->name());
  }
}
