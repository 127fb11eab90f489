// The map's view: a whole-number magnification and an offset applied to the
// map as the program draws it, presses taken back through it, and a world
// of one's own opened with the eye inside and the map fitted to it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "explorer/drive/recording.h"
#include "explorer/picture/map.h"
#include "explorer/picture/screen_layout.h"
#include "explorer/session/compose.h"
#include "explorer/session/panel.h"
#include "explorer/session/session.h"
#include "tests/support/worlds.h"
#include "view/draw.h"
#include "world/locate.h"
#include "world/topology.h"

namespace {

std::string viewText(const MapView& v) {
  return std::to_string(v.scale) + "," + std::to_string(v.left) + "," + std::to_string(v.top);
}

TEST(MapView, ZoomKeepsTheDrawnPixelUnderThePointer) {
  struct Case {
    MapView from;
    int by, x, y;
    MapView expected;
  };
  const Case cases[] = {
      {{}, 1, 0, 0, {2, 1, 1}},                        // into the top left corner's pixel
      {{}, 1, 320, 240, {2, 321, 241}},                // about the middle
      {{}, 3, 639, 479, {4, 1919, 1439}},              // the last pixel, three notches at once
      {{2, 321, 241}, -1, 320, 240, {}},               // and back out again
      {{3, -14, -9}, 1, 100, 50, {4, 15, 5}},          // from a fitted view, past the map's corner
      {{15, 4000, 3000}, 5, 10, 10, {16, 4267, 3201}}, // no further than the largest scale
      {{2, 100, 100}, -4, 10, 10, {1, 45, 45}},        // nor below the program's own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("from " + viewText(c.from) + " by " + std::to_string(c.by));
    const MapView to = zoomedView(c.from, c.by, c.x, c.y);
    EXPECT_EQ(viewText(to), viewText(c.expected));
    EXPECT_EQ(drawnColumn(to, c.x), drawnColumn(c.from, c.x));
    EXPECT_EQ(drawnRow(to, c.y), drawnRow(c.from, c.y));
  }
}

TEST(MapView, FitsABoxAndKeepsItsMiddleOnTheMap) {
  struct Case {
    const char* what;
    PixelBox box;
    MapView expected;
  };
  const Case cases[] = {
      {"the whole map", {0, 0, 639, 479}, {}},
      {"half the map's width and more", {10, 10, 330, 100}, {}},
      {"a 40 x 30 world at the corner", {0, 0, 203, 153}, {3, -14, -9}},
      {"a small box in the far corner", {600, 440, 639, 479}, {12, 7120, 5280}},
      {"one pixel", {100, 100, 100, 100}, {16, 1288, 1368}},
      {"nothing", {637, 477, 2, 2}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const MapView fitted = viewFitting(c.box);
    EXPECT_EQ(viewText(fitted), viewText(c.expected));
    if (fitted == MapView{}) continue;
    // Each corner of the box is shown, and so is its middle, at the map's.
    EXPECT_GE(c.box.x0, drawnColumn(fitted, 0));
    EXPECT_LE(c.box.x1, drawnColumn(fitted, mapWidth - 1));
    EXPECT_GE(c.box.y0, drawnRow(fitted, 0));
    EXPECT_LE(c.box.y1, drawnRow(fitted, mapHeight - 1));
    EXPECT_LE(std::abs(drawnColumn(fitted, mapWidth / 2) - (c.box.x0 + c.box.x1) / 2), 1) << "the box's middle";
  }
  // Moved as far as it goes, the view's middle stays on the map.
  EXPECT_EQ(viewText(pannedView({}, 1000, -5)), "1,-320,5");
  EXPECT_EQ(viewText(pannedView({2, 0, 0}, -5000, -5000)), "2,960,720");
  EXPECT_EQ(viewText(clampedView(0, 0, 0)), "1,0,0");
}

TEST(MapView, EveryShownPixelIsADrawnOneOrPastTheEdge) {
  Image picture(mapWidth, pictureHeight);
  for (int y = 0; y < pictureHeight; y++)
    for (int x = 0; x < mapWidth; x++) picture.pixels[static_cast<size_t>(y) * mapWidth + x] = y * 1000 + x;
  const Image drawn = picture;
  showThroughView(picture, {3, -14, -9});
  struct Case {
    int x, y;
    std::uint32_t expected;
  };
  const Case cases[] = {
      {14, 9, 0},                             // the drawn corner, three pixels a side
      {16, 11, 0},                            //
      {17, 9, 1},                             // the next drawn column
      {13, 9, pastTheMapRgb},                 // left of the drawn map
      {14, 8, pastTheMapRgb},                 // above it
      {639, 479, 156 * 1000 + 208},           // (639 - 14) / 3, (479 - 9) / 3
      {20, mapHeight, mapHeight * 1000 + 20}, // the panorama is not magnified
  };
  for (const Case& c : cases) EXPECT_EQ(picture.at(c.x, c.y), c.expected) << "pixel (" << c.x << ", " << c.y << ")";
  Image same = drawn;
  showThroughView(same, {});
  EXPECT_EQ(same.pixels, drawn.pixels) << "the program's own view changes nothing";
}

TEST(MapView, APressFindsTheWorldPointDrawnUnderIt) {
  for (int x : {0, 1, 121, 639})
    for (int y : {0, 287, 479}) {
      SCOPED_TRACE(std::to_string(x) + ", " + std::to_string(y));
      const Vec2D own = worldAtShown({}, x, y), pixel = eyeAtPixel(x, y);
      EXPECT_EQ(own.x, pixel.x) << "the program's view: the pixel's centre, as before";
      EXPECT_EQ(own.y, pixel.y);
      for (const MapView view : {MapView{3, -14, -9}, MapView{7, 900, 1200}}) {
        const Vec2D p = worldAtShown(view, x, y);
        if (drawnColumn(view, x) < 0 || drawnRow(view, y) < 0) continue;
        EXPECT_EQ(toPixel(p.x), drawnColumn(view, x));
        EXPECT_EQ(toPixel(p.y), drawnRow(view, y));
      }
    }
}

TEST(MapView, ReadsBackAsTheStateWritesIt) {
  MapView view;
  EXPECT_TRUE(readView("3,-14,-9", view));
  EXPECT_EQ(viewText(view), "3,-14,-9");
  for (const char* bad : {"", "3,1", "3,1,2,4", "3,1,2x", "0,0,0", "17,0,0", "2,5000,0", "a,b,c"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(readView(bad, view));
  }
}

ExplorerEvent event(ExplorerEvent::Kind kind, int x, int y, int key = 0) {
  ExplorerEvent e;
  e.kind = kind;
  e.key = key;
  e.x = x, e.y = y;
  return e;
}

TEST(OwnWorld, OpensWithTheEyeInsideAndTheMapFitted) {
  loadWorld(cornerWorld);
  graphicsMode();
  Explorer e = startExplorer("own.txt", Vec2D(15, 55));
  const int largest = largestTriangle();
  ASSERT_EQ(largest, 3) << "the left triangle, of 390 square units";
  EXPECT_EQ(e.frame.record.eye.x, centerOfGravity(largest).x);
  EXPECT_EQ(currentTriangle(e.frame.record.eye), largest);
  EXPECT_GT(e.frame.record.calls.size(), 0u) << "the sweep runs from there";
  EXPECT_EQ(viewText(e.viewing.map), "3,-14,-9");
  const std::string eyeLine = statusLines(e)[1];
  EXPECT_NE(eyeLine.find("the start (15, 55) lies in no triangle"), std::string::npos) << eyeLine;
  EXPECT_NE(explorerState(e).find("&view=3,-14,-9"), std::string::npos) << explorerState(e);
  handleEvent(e, event(ExplorerEvent::Kind::key, 0, 0, '6'));
  EXPECT_EQ(statusLines(e)[1].find("no triangle"), std::string::npos) << "said while the eye stays there";
  handleEvent(e, event(ExplorerEvent::Kind::key, 0, 0, keyHome));
  EXPECT_EQ(currentTriangle(e.frame.record.eye), largest) << "Home goes back inside";

  // A world off the drawn map: the eye goes inside, and there is nothing on
  // the map to fit it to.
  loadWorld("1000,1000\n1040,1000\n1040,1030\n1000,1030\n-1,-1\n0,2,1,0,1,1\n0,3,2,1,1,0\n-1,-1,-1,-1,-1,-1\n");
  const PixelBox off = linkedWorldBox();
  EXPECT_LT(off.x1, off.x0) << "no pixel of it is on the map";
  const Explorer far = startExplorer("far.txt", Vec2D(15, 55));
  EXPECT_GE(currentTriangle(far.frame.record.eye), 0);
  EXPECT_TRUE(far.viewing.map == MapView{});

  // A start inside keeps the program's own view and says nothing.
  loadWorld(cornerWorld);
  const Explorer inside = startExplorer("own.txt", Vec2D(23, 14));
  EXPECT_EQ(inside.frame.record.eye.x, 23);
  EXPECT_TRUE(inside.viewing.map == MapView{});
  EXPECT_EQ(inside.viewing.placed, "");
}

TEST(OwnWorld, TheMapShownIsTheDrawnOneMagnified) {
  loadWorld(cornerWorld);
  graphicsMode();
  Explorer e = startExplorer("own.txt", Vec2D(15, 55));
  const Image shown = composeExplorer(e, ExplorerParts::mapAndPanorama).image;
  Explorer own = e;
  own.viewing.map = {};
  const Image drawn = composeExplorer(own, ExplorerParts::mapAndPanorama).image;
  for (int y = 0; y < mapHeight; y++)
    for (int x = 0; x < mapWidth; x++) {
      const int column = drawnColumn(e.viewing.map, x), row = drawnRow(e.viewing.map, y);
      const bool onMap = column >= 0 && row >= 0 && column < mapWidth && row < mapHeight;
      const std::uint32_t expected = onMap ? drawn.at(column, row) : pastTheMapRgb;
      ASSERT_EQ(shown.at(x, y), expected) << "pixel (" << x << ", " << y << ") from (" << column << ", " << row << ")";
    }
}

TEST(OwnWorld, TheWheelADragInEmptySpaceAndFitMoveOnlyTheMap) {
  loadWorld(cornerWorld);
  graphicsMode();
  Explorer e = startExplorer("own.txt", Vec2D(15, 55));
  const MapView fitted = e.viewing.map;
  // A press on a shown pixel puts the eye at the world point drawn there.
  const Vec2D target = centerOfGravity(1);
  const int x = static_cast<int>(target.x * 5 * fitted.scale) - fitted.left;
  const int y = static_cast<int>(target.y * 5 * fitted.scale) - fitted.top;
  handleEvent(e, event(ExplorerEvent::Kind::press, x, y));
  handleEvent(e, event(ExplorerEvent::Kind::release, x, y));
  EXPECT_EQ(currentTriangle(e.frame.record.eye), 1);
  EXPECT_NEAR(e.frame.record.eye.x, target.x, 1.0 / (5 * fitted.scale));
  const Vec2D eye = e.frame.record.eye;

  handleEvent(e, event(ExplorerEvent::Kind::wheel, x, y, 2));
  EXPECT_EQ(e.viewing.map.scale, fitted.scale + 2);
  EXPECT_EQ(drawnColumn(e.viewing.map, x), drawnColumn(fitted, x)) << "the wheel zooms about the pointer";
  const MapView zoomed = e.viewing.map;
  handleEvent(e, event(ExplorerEvent::Kind::wheel, panelLeft + 20, 300, 1));
  EXPECT_TRUE(e.viewing.map == zoomed) << "over the panel the wheel leaves the map";

  handleEvent(e, event(ExplorerEvent::Kind::key, 0, 0, '0'));
  EXPECT_EQ(viewText(e.viewing.map), viewText(fitted)) << "0 fits the whole world again";

  // Right of the world (drawn column 214, the world ends at 200) is empty
  // space: a drag there moves the map.
  const int emptyX = 630, emptyY = 200;
  handleEvent(e, event(ExplorerEvent::Kind::press, emptyX, emptyY));
  handleEvent(e, event(ExplorerEvent::Kind::drag, emptyX - 30, emptyY + 10));
  handleEvent(e, event(ExplorerEvent::Kind::release, emptyX - 40, emptyY + 20));
  const MapView moved = pannedView(fitted, -40, 20);
  EXPECT_EQ(viewText(e.viewing.map), viewText(moved));
  handleEvent(e, event(ExplorerEvent::Kind::pan, 7, -3));
  EXPECT_EQ(viewText(e.viewing.map), viewText(pannedView(moved, 7, -3))) << "a two-finger drag";
  EXPECT_EQ(e.frame.record.eye.x, eye.x) << "none of it moves the eye";
  EXPECT_EQ(e.frame.record.eye.y, eye.y);

  // In the program's own view, which shows the whole map, a press in empty
  // space takes the eye, as it always has.
  e.viewing.map = {};
  handleEvent(e, event(ExplorerEvent::Kind::press, emptyX, emptyY));
  handleEvent(e, event(ExplorerEvent::Kind::release, emptyX, emptyY));
  EXPECT_EQ(e.frame.record.eye.x, eyeAtPixel(emptyX, emptyY).x);
  EXPECT_TRUE(e.viewing.map == MapView{});
}

// A recorded session keeps what the wheel and a two-finger drag did, and
// replays it to the same view.
TEST(OwnWorld, ASessionKeepsTheWheelAndTheDragOfTheMap) {
  loadWorld(cornerWorld);
  graphicsMode();
  const std::string text = "trimaze-session 1\neye 15,55\nwheel 300 200 1\npan 7 -3\nwheel 10 10 -2\n";
  Session session;
  ASSERT_EQ(readSession(text, session), "");
  ASSERT_EQ(session.events.size(), 3u);
  EXPECT_EQ(sessionText(session), text) << "it writes what it read";
  Explorer last;
  const std::vector<StepDigest> steps = replaySession("corner.txt", session, &last);
  ASSERT_EQ(steps.size(), 4u);
  EXPECT_NE(steps[1].digest, steps[0].digest) << "the wheel changed what is shown";
  const MapView expected = zoomedView(pannedView(zoomedView({3, -14, -9}, 1, 300, 200), 7, -3), -2, 10, 10);
  EXPECT_EQ(viewText(last.viewing.map), viewText(expected));
}

} // namespace
