// Exports that explain: the GIF and the SVG of what the screen shows (the
// current call's edge and wedge, the truth, the panorama, a caption), read
// back by pixels: the GIF through giflib, the SVG as shapes and, where
// rsvg-convert is installed, rasterised.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "canvas/canvas.h"
#include "explorer/picture/layers.h"
#include "explorer/session/session.h"
#include "explorer/share/explained.h"
#include "explorer/share/snapshot.h"
#include "explorer/share/svg_frame.h"
#include "formats/gif.h"
#include "formats/png.h"
#include "tests/canvas/animation.h"
#include "tests/explorer/maze_explorer.h"
#include "tests/support/process.h"
#include "tests/support/worlds.h"
#include "view/draw.h"

namespace {

// The maze with its truth shown.
Explorer truthShown() {
  Explorer e = mazeExplorer();
  pressKeys(e, "t");
  return e;
}

// Where the call of step `step` looks: its edge's middle, in the map's pixels.
std::pair<int, int> edgeMiddle(const Explorer& e, int step) {
  // Steps count from 1 and calls from 0, so step 4 reads calls[3]. Step 0, before the first call,
  // has no edge and must not be passed.
  const Edge edge = e.frame.record.calls[static_cast<size_t>(step - 1)].front;
  const Vec2D a = edgeStart(edge), b = edgeEnd(edge);
  return {static_cast<int>((a.x + b.x) / 2 * sc), static_cast<int>((a.y + b.y) / 2 * sc)};
}

// Counts over whole rows, top included and bottom not, in a row-major picture width pixels wide,
// so neighbouring strips can share a bound without counting a row twice.
int count(const std::vector<std::uint32_t>& rgb, int width, int top, int bottom, std::uint32_t colour) {
  return static_cast<int>(std::count(rgb.begin() + static_cast<long>(top) * width,
                                     rgb.begin() + static_cast<long>(bottom) * width, colour));
}

// Pixels that are none of the screen's colours: a layer's, or the truth's tint.
int tinted(const std::vector<std::uint32_t>& rgb, int width, int top, int bottom) {
  int k = 0;
  // std::find returns its end, palette + 16, when none of the 16 entries matches, and such a pixel
  // adds one.
  for (long p = static_cast<long>(top) * width; p < static_cast<long>(bottom) * width; p++)
    k += std::find(palette, palette + 16, rgb[static_cast<size_t>(p)]) == palette + 16;
  return k;
}

TEST(ExplainedGif, EachStepShowsItsCallTheTruthThePanoramaAndACaption) {
  const Explorer e = truthShown();
  const ExplainedSteps steps = explainedSteps(e, 3, 6);
  // Both ends of the range are exported: steps 3, 4, 5 and 6 make four frames.
  ASSERT_EQ(steps.frames.size(), 4u);
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(encodeGif(steps.frames, mapWidth, explainedHeight, 100, bytes, steps.colours), "");
  const Animation read = readAnimation(bytes);
  ASSERT_EQ(read.error, "");
  ASSERT_EQ(read.shown.size(), 4u);
  for (int k = 0; k < 4; k++) {
    const int step = 3 + k;
    SCOPED_TRACE("step " + std::to_string(step));
    std::vector<std::uint32_t> rgb;
    // The frames read back hold palette indexes, so they become colours before they are compared
    // with the picture.
    for (const std::uint8_t index : read.shown[static_cast<size_t>(k)]) rgb.push_back(read.palette[index]);
    // The lookups and counts below index rows down to explainedHeight, so a frame of another size
    // has to stop the test here.
    ASSERT_EQ(rgb.size(), static_cast<size_t>(mapWidth) * explainedHeight);
    // Every pixel is the explained picture's, exactly.
    Explorer stepped = e;
    // The step is set on a copy, so e serves every round unchanged.
    stepped.playback = Playback{true, step, false, e.playback.speed};
    const Image picture = explainedPicture(stepped);
    for (size_t p = 0; p < rgb.size(); p++)
      ASSERT_EQ(rgb[p], picture.pixels[p]) << "pixel (" << p % mapWidth << ", " << p / mapWidth << ")";
    // And that picture explains the step.
    const auto [x, y] = edgeMiddle(e, step);
    EXPECT_EQ(rgb[static_cast<size_t>(y) * mapWidth + x], callEdgeRgb)
        << "the current call's edge at " << x << ", " << y;
    EXPECT_GT(count(rgb, mapWidth, 0, mapHeight, sweepRayRgb), 20) << "the wedge's left side";
    EXPECT_GT(count(rgb, mapWidth, 0, mapHeight, clipRayRgb), 20) << "the wedge's right side";
    // This count takes in the lines of the call's layer as well as the tint, so a floor as low as
    // the 20 above could be met with no truth shown.
    EXPECT_GT(tinted(rgb, mapWidth, 0, mapHeight), 2000) << "the truth";
    EXPECT_GT(count(rgb, mapWidth, mapHeight, pictureHeight, palette[columnColor]), 30) << "the panorama's columns";
    EXPECT_GT(count(rgb, mapWidth, pictureHeight, explainedHeight, captionRgb), 300) << "the caption";
  }
  EXPECT_EQ(
      captionOf([&] {
        // e is const, so the lambda copies it and puts the copy at step 4.
        Explorer at4 = e;
        at4.playback = Playback{true, 4, false, 3};
        return at4;
      }()),
      "step 4 of 20 | eye (21, 63), triangle 11 | visible 11 of 12, missed 1, over-filled 0, unseen 0 | designed");
}

// The result starts with open itself and stops before the first close after it: "<g>ab</g>" cut by
// "<g>" and "</g>" gives "<g>ab". Without open it is empty; without close it runs to the end of
// the text.
std::string between(const std::string& text, const std::string& open, const std::string& close) {
  const size_t from = text.find(open);
  if (from == std::string::npos) return "";
  const size_t to = text.find(close, from);
  return text.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

std::string pixelText(double x) {
  char text[32];
  // The SVG is searched for this exact text, so the three decimals must match what the export
  // writes: 105 becomes "105.000".
  std::snprintf(text, sizeof text, "%.3f", x);
  return text;
}

TEST(ExplainedSvg, CarriesTheCallsEdgeAndWedgeThePanoramaAndTheCaption) {
  Explorer e = truthShown();
  // s goes to the start, step 0, and each n takes one call, which leaves the explorer at step 4,
  // the call at calls[3].
  pressKeys(e, "snnnn");
  const std::string bare = explorerSvg(e);
  EXPECT_EQ(bare.find("id=\"call\""), std::string::npos) << "the bare frame stays the default";
  const std::string svg = explorerSvg(e, true);
  EXPECT_NE(svg.find("height=\"614\" viewBox=\"0 0 640 614\""), std::string::npos);
  const std::string call = between(svg, "<g id=\"call\">", "</g>");
  ASSERT_FALSE(call.empty());
  const SweepCall& current = e.frame.record.calls[3];
  const Vec2D a = edgeStart(current.front), b = edgeEnd(current.front), eyeAt = e.frame.record.eye;
  // This is a match on text, not on parsed attributes: their order and spacing in the export count
  // too.
  EXPECT_NE(call.find("x1=\"" + pixelText(a.x * sc) + "\" y1=\"" + pixelText(a.y * sc) + "\" x2=\"" +
                      pixelText(b.x * sc) + "\" y2=\"" + pixelText(b.y * sc) +
                      "\" stroke=\"#00ff80\" stroke-width=\"3\""),
            std::string::npos)
      << call;
  const std::string fromEye = "x1=\"" + pixelText(eyeAt.x * sc) + "\" y1=\"" + pixelText(eyeAt.y * sc) + "\"";
  for (const char* side : {"#40c0ff", "#ffa040"}) {
    const size_t at = call.find(std::string("stroke=\"") + side);
    ASSERT_NE(at, std::string::npos) << side;
    // rfind searches backwards from the stroke, so the eye's coordinates must stand before the
    // colour in the text.
    EXPECT_NE(call.rfind(fromEye, at), std::string::npos) << side << " runs from the eye";
  }
  size_t columns = 0;
  // At step 4 the panorama holds the columns of the first four calls only, not those of the whole
  // frame.
  for (int k = 0; k < 4; k++) columns += e.frame.record.calls[static_cast<size_t>(k)].columns.size();
  const std::string panorama = between(svg, "<g id=\"panorama\">", "</g>");
  size_t bars = 0;
  // Starting again at + 1 steps off the match just counted; from the same position find would
  // return it forever.
  for (size_t at = panorama.find("<rect"); at != std::string::npos; at = panorama.find("<rect", at + 1)) bars++;
  EXPECT_EQ(bars, columns + 2) << "a bar a column, the sky and the horizon";
  EXPECT_NE(svg.find(">step 4 of 20 | eye (21, 63)"), std::string::npos);

  // The skip leaves the test here, so the checks on the SVG's text have already run on a machine
  // without the converter.
  if (std::system("command -v rsvg-convert >/dev/null 2>&1") != 0) GTEST_SKIP() << "rsvg-convert is not installed";
  TempDir dir;
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the converter reads it.
  std::ofstream(dir.path() + "/explained.svg") << svg;
  ASSERT_EQ(std::system(("cd '" + dir.path() + "' && rsvg-convert explained.svg -o svg.png").c_str()), 0);
  std::vector<std::uint32_t> raster;
  int width = 0, height = 0;
  ASSERT_EQ(readRgbPng((dir.path() + "/svg.png").c_str(), raster, width, height), "");
  ASSERT_EQ(width, mapWidth);
  ASSERT_EQ(height, explainedHeight);
  const auto [x, y] = edgeMiddle(e, 4);
  EXPECT_EQ(raster[static_cast<size_t>(y) * width + x] & 0xFFFFFF, callEdgeRgb)
      << "rasterised, the edge's middle at " << x << ", " << y;
  // Rasterising blends a slanted line's borders with what lies beneath, so only pixels it covers
  // fully count here.
  EXPECT_GT(count(raster, width, 0, mapHeight, sweepRayRgb), 20) << "the wedge's left side";
}

TEST(ExplainedSvg, ShowsTheMapThroughItsView) {
  // The world has to be loaded before startExplorer, which sweeps it from the given eye.
  loadWorld(cornerWorld);
  graphicsMode();
  const Explorer e = startExplorer("corner.txt", Vec2D(15, 55));
  // The window below follows from this scale: 640 / 3 = 213.333 wide and 480 / 3 = 160 high, in
  // units of the unzoomed map.
  ASSERT_EQ(e.viewing.map.scale, 3);
  EXPECT_NE(explorerSvg(e, true).find("viewBox=\"-4.667 -3.000 213.333 160.000\""), std::string::npos)
      << "the fitted view's window onto the map";
}

} // namespace
