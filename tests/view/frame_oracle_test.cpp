// Whole frames against the oracle: the frame the program draws, and the
// same frame composed from its recorded sweep with every primitive drawn by
// the straightforward rasteriser, one by one in the program's order. They
// must agree byte for byte, from many eyes, on worlds met one after another
// and edited between frames, so that nothing kept from one frame to the
// next can show a world that is gone.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/frame.h"
#include "canvas/canvas.h"
#include "meshes/stress_worlds.h"
#include "tests/canvas/reference_raster.h"
#include "tests/support/frame_worlds.h"
#include "tests/support/process.h"
#include "tests/support/recorder.h"
#include "tests/support/worlds.h"
#include "view/draw.h"
#include "world/locate.h"

namespace {

using Pixels = std::uint8_t[screenHeight][screenWidth];

Pixels expected;

// The oracle's drawing state: the colour that lines, outlines and circles use.
struct Oracle {
  std::uint8_t color = WHITE;

  void edge(int i, int j, int color1, int color2) {
    const Vec2D a = v[t[i][j]], b = v[t[i][(j + 1) % 3]];
    color = static_cast<std::uint8_t>(w[i][j] ? color1 : color2);
    referenceLine(expected, toPixel(a.x), toPixel(a.y), toPixel(b.x), toPixel(b.y), color);
  }
  void outline(int i, int color1, int color2) {
    for (int j = 0; j < 3; j++) edge(i, j, color1, color2);
  }
  // The old fill: the triangle, then its outline in the colour set last.
  void fill(int i) {
    int xy[6];
    for (int k = 0; k < 3; k++) xy[2 * k] = toPixel(v[t[i][k]].x), xy[2 * k + 1] = toPixel(v[t[i][k]].y);
    referenceFill(expected, 3, xy, seenFillColor);
    outline(i, color, color);
  }
  void point(Vec2D at, int pointColor) {
    color = static_cast<std::uint8_t>(pointColor);
    referenceCircle(expected, toPixel(at.x), toPixel(at.y), 2, color);
  }
};

// The frame from `from` as its record says it was drawn.
void composeFrame(Vec2D from, const SweepRecord& record) {
  std::memset(expected, backgroundColor, sizeof expected);
  Oracle o;
  for (int i = 0; i < tCount; i++) o.outline(i, wireWallColor, wireOpenColor);
  const int ct = currentTriangle(from);
  if (ct != -1) {
    o.outline(ct, seenWallColor, seenOpenColor);
    for (const RecordedCall& call : record.calls) {
      o.fill(call.front.tIdx);
      o.outline(call.front.tIdx, seenWallColor, seenOpenColor);
      for (const Vec2D at : call.columns) o.point(at, columnColor);
    }
  }
  o.point(from, wireWallColor);
}

void expectFramesMatch(const std::vector<Vec2D>& eyes) {
  for (const Vec2D from : eyes) {
    const SweepRecord record = recordFrame(from);
    composeFrame(from, record);
    const std::string difference = canvasDifference(expected);
    ASSERT_EQ(difference, "") << "eye (" << from.x << ", " << from.y << ")";
  }
}

std::vector<Vec2D> eyesOverTheWorld() {
  std::vector<Vec2D> eyes = latticeEyes(9);
  const std::vector<Vec2D> onWalls = eyesAlongWalls();
  eyes.insert(eyes.end(), onWalls.begin(), onWalls.end());
  eyes.push_back(Vec2D(15, 55)); // where the program starts
  return eyes;
}

TEST(FrameOracle, EveryFrameIsItsRecordDrawnByTheOracle) {
  const std::vector<NamedWorld> worlds = worldsMetOneAfterAnother();
  for (const auto& world : worlds) {
    SCOPED_TRACE(world.name);
    loadWorld(world.text);
    expectFramesMatch(eyesOverTheWorld());
  }
}

TEST(FrameOracle, AWorldEditedBetweenFramesIsDrawnAsItIsNow) {
  loadWorld(readFile(WORLDS_DIR "/demo/world.txt"));
  const std::vector<Vec2D> eyes = {Vec2D(15, 55), Vec2D(40.5f, 60.5f)};
  expectFramesMatch(eyes);
  const struct {
    const char* name;
    void (*edit)();
  } edits[] = {
      {"a vertex moved", [] { v[t[0][0]].x += 1.5f; }},
      {"a wall taken down", [] { w[0][0] = !w[0][0]; }},
      {"a triangle fewer", [] { tCount--; }},
  };
  for (const auto& e : edits) {
    SCOPED_TRACE(e.name);
    e.edit();
    expectFramesMatch(eyes);
  }
}

} // namespace
