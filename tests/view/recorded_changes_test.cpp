// The canvas's record of where it was drawn on, against the full
// comparison: after every frame, on worlds met one after another, edited
// between frames and shown anew whole, every pixel that differs from what
// the screen last showed lies where the record says, and a screen that
// sends only the parts it is told of shows exactly the canvas.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/frame.h"
#include "canvas/canvas.h"
#include "canvas/canvas_record.h"
#include "canvas/shown_canvas.h"
#include "meshes/stress_worlds.h"
#include "tests/support/frame_worlds.h"
#include "tests/support/process.h"
#include "tests/support/worlds.h"
#include "view/draw.h"
#include "view/sweep_choice.h"

namespace {

// What a screen that sends only the parts it is told of holds.
std::uint8_t screen[screenHeight][screenWidth];

void showWhole() {
  markCanvasShown();
  std::memcpy(screen, canvas, sizeof screen);
}

// The first pixel that differs from the screen outside the record, or "".
std::string unrecordedChange() {
  for (int y = 0; y < screenHeight; y++)
    for (int x = 0; x < screenWidth; x++)
      if (screen[y][x] != canvas[y][x] && (x < unshownReach(y).x0 || x >= unshownReach(y).x1))
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") changed from " +
               std::to_string(screen[y][x]) + " to " + std::to_string(canvas[y][x]) + " unrecorded";
  return "";
}

// Draws the frame from `from` and shows it the way the window does.
void frameAndShow(Vec2D from) {
  eye = from;
  drawFrame();
  ASSERT_EQ(unrecordedChange(), "") << "eye (" << from.x << ", " << from.y << ")";
  for (const CanvasRect& part : changedParts(128, 8, 32))
    for (int y = part.y0; y < part.y1; y++)
      std::memcpy(&screen[y][part.x0], &canvas[y][part.x0], static_cast<size_t>(part.x1 - part.x0));
  ASSERT_EQ(std::memcmp(screen, canvas, sizeof screen), 0)
      << "the parts told leave the screen unlike the canvas, eye (" << from.x << ", " << from.y << ")";
}

// A walk over the world and some eyes in no triangle or off the map.
std::vector<Vec2D> walk() {
  std::vector<Vec2D> eyes = latticeEyes(7);
  eyes.insert(eyes.end(), {Vec2D(15, 55), Vec2D(17, 55), Vec2D(-40, -40), Vec2D(15, 55)});
  return eyes;
}

TEST(RecordedChanges, CoverEveryChangedPixelFrameAfterFrame) {
  graphicsMode();
  showWhole();
  const std::vector<NamedWorld> worlds = worldsMetOneAfterAnother();
  for (const SweepKind kind : {SweepKind::designed, SweepKind::sound}) {
    chooseSweep(kind);
    for (const auto& world : worlds) {
      SCOPED_TRACE(std::string(world.name) + ", " + sweepKindName(kind) + " sweep");
      loadWorld(world.text); // a world change: the map is drawn anew
      for (const Vec2D from : walk()) ASSERT_NO_FATAL_FAILURE(frameAndShow(from));
    }
  }
  chooseSweep(SweepKind::designed);
}

TEST(RecordedChanges, CoverEditsAndAScreenShownAnewWhole) {
  graphicsMode();
  loadWorld(readFile(WORLDS_DIR "/demo/world.txt"));
  showWhole();
  const std::vector<Vec2D> eyes = {Vec2D(15, 55), Vec2D(40.5f, 60.5f), Vec2D(15, 55)};
  const struct {
    const char* name;
    void (*change)();
  } changes[] = {
      {"a vertex moved", [] { v[t[0][0]].x += 1.5f; }},
      {"a wall taken down", [] { w[0][0] = !w[0][0]; }},
      {"a triangle fewer", [] { tCount--; }},
      {"the screen shown anew whole (a resize)", showWhole},
      {"the canvas reset", resetCanvas},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.name);
    c.change();
    for (const Vec2D from : eyes) ASSERT_NO_FATAL_FAILURE(frameAndShow(from));
  }
}

} // namespace
