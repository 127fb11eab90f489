// The explorer's model: the frame taken apart call by call, what the keys
// and the mouse do, and the layers it draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "app/frame.h"
#include "canvas/canvas.h"
#include "explorer/editing/mesh_edits.h"
#include "explorer/picture/layers.h"
#include "explorer/picture/panorama.h"
#include "explorer/picture/screen_layout.h"
#include "explorer/picture/timeline.h"
#include "explorer/record/call_tree.h"
#include "explorer/record/provenance.h"
#include "explorer/session/compose.h"
#include "explorer/session/narration.h"
#include "explorer/session/panel.h"
#include "meshes/maze.h"
#include "meshes/mesh_check.h"
#include "tests/canvas/pixels.h"
#include "tests/support/process.h"
#include "tests/support/worlds.h"
#include "view/draw.h"
#include "world/text/reader.h"
#include "world/topology.h"

namespace {

std::vector<std::uint8_t> canvasNow() {
  return std::vector<std::uint8_t>(&canvas[0][0], &canvas[0][0] + sizeof canvas);
}

// The first pixel where the canvas differs from frame, or "".
std::string firstDifference(const std::vector<std::uint8_t>& frame) {
  for (int y = 0; y < screenHeight; y++)
    for (int x = 0; x < screenWidth; x++)
      if (canvas[y][x] != frame[static_cast<size_t>(y) * screenWidth + x])
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") held " + std::to_string(canvas[y][x]) +
               ", expected " + std::to_string(frame[static_cast<size_t>(y) * screenWidth + x]);
  return "";
}

std::string missingMaze() {
  MazePlan plan;
  plan.cols = 2, plan.rows = 3, plan.seed = 3, plan.loops = 1;
  return generateMaze(plan);
}

TEST(PartialFrame, WithEveryCallIsTheProgramsFrame) {
  const std::pair<std::string, std::vector<Vec2D>> cases[] = {
      {exampleWorld, {Vec2D(15, 55), Vec2D(40, 50), Vec2D(0, 0)}},
      {roomWorld, {Vec2D(15, 55), Vec2D(30, 60)}},
      {missingMaze(), {Vec2D(21, 63), Vec2D(15, 55), Vec2D(27.3f, 31.9f)}},
  };
  for (const auto& [world, eyes] : cases) {
    loadWorld(world);
    graphicsMode();
    for (const Vec2D at : eyes) {
      SCOPED_TRACE("eye " + std::to_string(at.x) + ", " + std::to_string(at.y));
      eye = at;
      drawFrame();
      const std::vector<std::uint8_t> frame = canvasNow();
      const FrameRecord record = recordSweep(at);
      EXPECT_EQ(firstDifference(frame), "") << "recording changes the frame";
      drawPartialFrame(record, static_cast<int>(record.calls.size()));
      EXPECT_EQ(firstDifference(frame), "");
    }
  }
}

TEST(PartialFrame, GrowsCallByCall) {
  loadWorld(missingMaze());
  graphicsMode();
  const FrameRecord record = recordSweep(Vec2D(21, 63));
  ASSERT_EQ(record.calls.size(), 20u);
  // Triangle 7 is first filled by call 12 (counted from 1): not before.
  const Vec2D inside = centerOfGravity(7);
  const int x = toPixel(inside.x), y = toPixel(inside.y);
  drawPartialFrame(record, 11);
  EXPECT_TRUE(pixelIs(x, y, backgroundColor));
  drawPartialFrame(record, 12);
  EXPECT_TRUE(pixelIs(x, y, seenFillColor));
}

Explorer freshExplorer() {
  loadWorld(missingMaze());
  graphicsMode();
  return startExplorer("maze.txt", Vec2D(21, 63));
}

ExplorerEvent key(int code) {
  ExplorerEvent e;
  e.kind = ExplorerEvent::Kind::key;
  e.key = code;
  return e;
}

ExplorerEvent mouse(ExplorerEvent::Kind kind, int x, int y) {
  ExplorerEvent e;
  e.kind = kind;
  e.x = x, e.y = y;
  return e;
}

TEST(ExplorerKeys, MoveTheEyeAsTheProgramDoes) {
  struct Move {
    int key;
    float dx, dy;
  };
  const Move moves[] = {{'8', 0, -2}, {keyUp, 0, -2},   {'2', 0, 2}, {keyDown, 0, 2},
                        {'4', -2, 0}, {keyLeft, -2, 0}, {'6', 2, 0}, {keyRight, 2, 0}};
  for (const Move& m : moves) {
    SCOPED_TRACE(m.key);
    Explorer e = freshExplorer();
    EXPECT_TRUE(handleEvent(e, key(m.key)));
    EXPECT_EQ(e.frame.record.eye.x, 21 + m.dx);
    EXPECT_EQ(e.frame.record.eye.y, 63 + m.dy);
    EXPECT_EQ(eye.x, e.frame.record.eye.x) << "the frame was swept from there";
    EXPECT_TRUE(handleEvent(e, key(keyHome)));
    EXPECT_EQ(e.frame.record.eye.x, 21);
    EXPECT_EQ(e.frame.record.eye.y, 63);
  }
  Explorer e = freshExplorer();
  for (const int quit : {int('q'), int(keyEscape)}) EXPECT_FALSE(handleEvent(e, key(quit)));
  EXPECT_FALSE(handleEvent(e, ExplorerEvent{ExplorerEvent::Kind::close}));
}

// Back (the page's Escape) closes the editor first, then the help, and
// never ends the explorer.
TEST(ExplorerKeys, BackClosesWhatIsOpenAndNeverQuits) {
  Explorer e = freshExplorer();
  ASSERT_TRUE(handleEvent(e, key('h')));
  ASSERT_TRUE(handleEvent(e, key('v')));
  ASSERT_TRUE(e.edit.on && e.shown.help);
  EXPECT_TRUE(handleEvent(e, key(keyBack)));
  EXPECT_FALSE(e.edit.on);
  EXPECT_TRUE(e.shown.help);
  EXPECT_TRUE(handleEvent(e, key(keyBack)));
  EXPECT_FALSE(e.shown.help);
  EXPECT_TRUE(handleEvent(e, key(keyBack))) << "with nothing open, back still does not quit";
}

TEST(ExplorerKeys, StepThroughTheCallsAndNoFurther) {
  Explorer e = freshExplorer();
  const int calls = static_cast<int>(e.frame.record.calls.size());
  EXPECT_FALSE(e.playback.stepping);
  handleEvent(e, key('n'));
  EXPECT_TRUE(e.playback.stepping);
  EXPECT_EQ(e.playback.step, 1);
  handleEvent(e, key(']'));
  handleEvent(e, key('b'));
  handleEvent(e, key('['));
  handleEvent(e, key('b'));
  EXPECT_EQ(e.playback.step, 0) << "never before the first call";
  handleEvent(e, key(keyEnd));
  EXPECT_EQ(e.playback.step, calls);
  handleEvent(e, key('n'));
  EXPECT_EQ(e.playback.step, calls) << "never past the last";
  handleEvent(e, key('s'));
  EXPECT_TRUE(e.playback.stepping);
  EXPECT_EQ(e.playback.step, 0) << "s: to the start";
  handleEvent(e, key('f'));
  EXPECT_FALSE(e.playback.stepping) << "f: the whole frame";
  handleEvent(e, key('t'));
  handleEvent(e, key('h'));
  EXPECT_TRUE(e.shown.truth);
  EXPECT_TRUE(e.shown.help);
}

TEST(ExplorerMouse, DraggingOnTheMapCarriesTheEye) {
  Explorer e = freshExplorer();
  handleEvent(e, mouse(ExplorerEvent::Kind::drag, 10, 10));
  EXPECT_EQ(e.frame.record.eye.x, 21) << "no drag without a press";
  handleEvent(e, mouse(ExplorerEvent::Kind::press, 100, 300));
  handleEvent(e, mouse(ExplorerEvent::Kind::drag, 121, 287));
  EXPECT_EQ(e.frame.record.eye.x, 24.3f); // the pixel's centre, (121 + 0.5) / 5
  EXPECT_EQ(e.frame.record.eye.y, 57.5f);
  handleEvent(e, mouse(ExplorerEvent::Kind::release, 122, 287));
  handleEvent(e, mouse(ExplorerEvent::Kind::drag, 10, 10));
  EXPECT_EQ(e.frame.record.eye.x, 24.5f) << "released: the eye stays";
  handleEvent(e, mouse(ExplorerEvent::Kind::press, 100, mapHeight + 10));
  EXPECT_EQ(e.frame.record.eye.x, 24.5f) << "a press on the panorama does not take the eye";
}

TEST(ExplorerState, NamesTheViewSoThatItReadsBackExactly) {
  Explorer e = freshExplorer();
  EXPECT_EQ(explorerState(e), "eye=21,63");
  handleEvent(e, mouse(ExplorerEvent::Kind::press, 121, 287));
  handleEvent(e, key('n'));
  handleEvent(e, key('n'));
  handleEvent(e, key('t'));
  EXPECT_EQ(explorerState(e), "eye=24.3,57.5&step=2&truth=1");
  placeEye(e, Vec2D(1.0f / 3, -1e-7f));
  const std::string state = explorerState(e);
  const size_t comma = state.find(',');
  EXPECT_EQ(std::strtof(state.c_str() + 4, nullptr), 1.0f / 3) << state;
  EXPECT_EQ(std::strtof(state.c_str() + comma + 1, nullptr), -1e-7f) << state;
}

TEST(ExplorerEditing, MovesAVertexTogglesAWallAndUndoes) {
  loadWorld(exampleWorld);
  graphicsMode();
  Explorer e = startExplorer("example.txt", Vec2D(15, 55));
  const std::string unedited = linkedWorldText();
  handleEvent(e, key('v'));
  ASSERT_TRUE(e.edit.on);
  handleEvent(e, mouse(ExplorerEvent::Kind::press, 250, 200)); // on the corner (50, 40)
  EXPECT_EQ(e.edit.grabbed, 1);
  handleEvent(e, mouse(ExplorerEvent::Kind::drag, 260, 190));
  handleEvent(e, mouse(ExplorerEvent::Kind::release, 260, 190));
  EXPECT_EQ(v[1].x, 52.1f);
  EXPECT_EQ(v[1].y, 38.1f);
  EXPECT_EQ(e.frame.record.eye.x, 15) << "the eye stays while a vertex moves";
  const std::string moved = linkedWorldText();
  EXPECT_EQ(moved.rfind("10,40\n52.1,38.1\n", 0), 0u) << moved;
  // A click on the open diagonal walls it on both sides.
  handleEvent(e, mouse(ExplorerEvent::Kind::press, 150, 300));
  handleEvent(e, mouse(ExplorerEvent::Kind::release, 150, 300));
  EXPECT_NE(linkedWorldText().find("0,2,1,1,1,1\n0,3,2,1,1,1\n"), std::string::npos) << linkedWorldText();
  EXPECT_EQ(e.edit.worldVersion, 2u);
  handleEvent(e, key('u'));
  EXPECT_EQ(linkedWorldText(), moved);
  handleEvent(e, key('u'));
  EXPECT_EQ(linkedWorldText(), unedited);
  EXPECT_EQ(e.frame.record.calls.size(), 5u) << "swept again in the world as it was";
  handleEvent(e, key('r'));
  EXPECT_EQ(linkedWorldText(), moved);
}

// Pixels of rgb in rows top .. bottom, left of the panel (whose legend
// shows every colour).
int countRgb(const Image& image, std::uint32_t rgb, int top, int bottom) {
  int count = 0;
  for (int y = top; y < bottom; y++)
    for (int x = 0; x < mapWidth; x++) count += image.at(x, y) == rgb;
  return count;
}

TEST(ExplorerPicture, ShowsTheFrameAloneUntilALayerIsAsked) {
  Explorer e = freshExplorer();
  ExplorerPicture picture = composeExplorer(e);
  ASSERT_EQ(picture.image.height, explorerHeight);
  for (int y = 0; y < mapHeight; y++)
    for (int x = 0; x < mapWidth; x++)
      ASSERT_EQ(picture.image.at(x, y), palette[canvas[y][x]]) << "pixel (" << x << ", " << y << ")";
  EXPECT_GT(countRgb(picture.image, palette[columnColor], panoramaTop, panoramaTop + panoramaHeight), 100);
  handleEvent(e, key('n'));
  picture = composeExplorer(e);
  EXPECT_GT(countRgb(picture.image, callEdgeRgb, 0, mapHeight), 20);
  EXPECT_EQ(countRgb(picture.image, palette[columnColor], panoramaTop, panoramaTop + panoramaHeight), 0)
      << "no columns yet after one call";
  handleEvent(e, key('t'));
  picture = composeExplorer(e);
  const std::vector<std::string> lines = statusLines(e);
  EXPECT_EQ(lines[1], "eye (21, 63) in triangle 11");
  EXPECT_EQ(lines[2].rfind("calls 20, columns ", 0), 0u) << lines[2];
  EXPECT_NE(lines[0].find("on the eye's own triangle: the view narrows to "), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("splits at the far corner"), std::string::npos) << lines[0];
  EXPECT_NE(lines[3].find("missed 1, over-filled 0"), std::string::npos) << lines[3];
  EXPECT_NE(lines[4].find("step 1 of 20"), std::string::npos) << lines[4];
  // Triangle 0, missed, is tinted red over black.
  const Vec2D inside = centerOfGravity(0);
  const std::uint32_t tinted = picture.image.at(toPixel(inside.x), toPixel(inside.y));
  EXPECT_GT(tinted >> 16, 100u) << std::hex << tinted;
  EXPECT_LT((tinted >> 8) & 255, 80u) << std::hex << tinted;
}

// The first pixel where two pictures differ, or "".
std::string firstPictureDifference(const Image& got, const Image& expected) {
  if (got.width != expected.width || got.height != expected.height)
    return "size " + std::to_string(got.width) + "x" + std::to_string(got.height) + ", expected " +
           std::to_string(expected.width) + "x" + std::to_string(expected.height);
  for (int y = 0; y < got.height; y++)
    for (int x = 0; x < got.width; x++)
      if (got.at(x, y) != expected.at(x, y))
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") holds " + std::to_string(got.at(x, y)) +
               ", expected " + std::to_string(expected.at(x, y));
  return "";
}

// A picture kept from update to update, in its own pixels or in pixels lent
// to it, is drawn anew each time: whatever the last state left there (a
// layer, the help over the map, a zoomed view, the other parts), it holds
// exactly what a fresh picture does.
TEST(ExplorerPicture, AKeptPictureHoldsWhatAFreshOneDoes) {
  Explorer e = freshExplorer();
  ExplorerPicture own;
  ExplorerPicture lent;
  std::vector<std::uint32_t> lentPixels(static_cast<size_t>(explorerWidth) * explorerHeight, 0xABCDEF);
  lent.image.lent = lentPixels.data();
  const int keys[] = {'t', 'h', 'n', 'x', '+', 'h', 'c', keyEnd, 't', ' '};
  for (const int k : keys) {
    handleEvent(e, key(k));
    if (k == '+') e.viewing.map = clampedView(3, 200, 100);
    for (const ExplorerParts parts : {ExplorerParts::everything, ExplorerParts::mapAndPanorama}) {
      SCOPED_TRACE(std::string("after key ") + std::to_string(k) +
                   (parts == ExplorerParts::everything ? ", everything" : ", map and panorama"));
      const ExplorerPicture fresh = composeExplorer(e, parts);
      composeExplorer(e, own, parts);
      composeExplorer(e, lent, parts);
      EXPECT_EQ(firstPictureDifference(own.image, fresh.image), "");
      EXPECT_EQ(firstPictureDifference(lent.image, fresh.image), "");
      EXPECT_EQ(own.text.size(), fresh.text.size());
      EXPECT_TRUE(lent.image.pixels.empty()) << "lent pixels are drawn in, not the picture's own";
    }
  }
}

// From (11, 57) in the demo the designed sweep gives two walls the eye sees
// no column: the figure counts them, and the truth layer marks what the eye
// sees of each, thick in a colour of its own, and no more of the wall.
TEST(ExplorerPicture, MarksTheSeenStretchOfEachWallWithoutAColumn) {
  loadWorld(readFile(WORLDS_DIR "/demo/world.txt"));
  graphicsMode();
  Explorer e = startExplorer("demo", Vec2D(11, 57));
  handleEvent(e, key('t'));
  const auto bareFigure = [&e]() {
    const std::vector<Figure> shown = figures(e);
    const auto it = std::find_if(shown.begin(), shown.end(), [](const Figure& f) { return f.name == "bare walls"; });
    return it == shown.end() ? Figure{} : *it;
  };
  EXPECT_EQ(bareFigure().value, "2");
  EXPECT_EQ(bareFigure().explanation,
            "walls the eye sees that get no column where it sees them: a first-person view would leave a gap there");
  EXPECT_NE(statusLines(e)[3].find("unseen 0, bare walls 2"), std::string::npos) << statusLines(e)[3];
  const Image image = composeExplorer(e).image;
  const struct {
    Vec2D at;
    bool marked;
  } points[] = {
      // The wall from (54.5, 28) to (66.5, 28), seen whole through two wedges.
      {Vec2D(57, 28), true},
      {Vec2D(65, 28), true},
      // The wall from (42.5, 88) to (54.5, 88), seen only as far as the ray
      // through (30.5, 76) meets it, at x = 42.8.
      {Vec2D(42.6f, 88), true},
      {Vec2D(44, 88), false},
      {Vec2D(52, 88), false},
      // The wall before it, seen and given its columns.
      {Vec2D(36, 88), false},
  };
  for (const auto& p : points) {
    const int x = toPixel(p.at.x), y = toPixel(p.at.y);
    const std::uint32_t held = image.at(x, y);
    EXPECT_EQ(held == bareWallRgb, p.marked) << "pixel (" << x << ", " << y << ") held " << std::hex << held
                                             << (p.marked ? ", expected " : ", expected anything but ") << bareWallRgb;
  }
  handleEvent(e, key('x')); // the sound sweep: every wall seen has its columns
  EXPECT_EQ(bareFigure().value, "0");
  EXPECT_EQ(countRgb(composeExplorer(e).image, bareWallRgb, 0, mapHeight), 0);
}

TEST(Panorama, PutsEachColumnAtItsAngleAndNearerTaller) {
  const Vec2D at(50, 50);
  struct Direction {
    Vec2D p;
    int x;
  };
  const Direction directions[] = {
      {Vec2D(50, 40), 320}, {Vec2D(60, 50), 480}, {Vec2D(40, 50), 160}, {Vec2D(50, 60.0f), 639}, {Vec2D(60, 40), 400}};
  for (const Direction& d : directions) EXPECT_EQ(panoramaColumn(640, at, d.p), d.x) << d.p.x << ", " << d.p.y;
  Image image(640, 120);
  drawPanorama(image, {0, 120, 640}, at, {{Vec2D(50, 40), Edge()}, {Vec2D(60, 50), Edge()}}, {1});
  const auto height = [&](int x, std::uint32_t rgb) {
    int h = 0;
    for (int y = 0; y < 120; y++) h += image.at(x, y) == rgb;
    return h;
  };
  EXPECT_EQ(height(320, palette[columnColor]), 61); // 600 / 10 pixels, centred, odd
  EXPECT_EQ(height(480, unseenRgb), 61) << "an unseen column in its own colour";
  drawPanorama(image, {0, 120, 640}, at, {{Vec2D(50, 45), Edge()}}, {});
  EXPECT_EQ(height(320, palette[columnColor]), 117) << "twice as near: as tall as the strip allows";
}

// x shows the designed sweep, the sound one, both, and round again; in
// both, what only the sound sweep fills (here the triangle the designed one
// misses) is hatched, and the link carries the choice.
TEST(ExplorerSweeps, XChoosesTheSweepAndBothMarksWhereTheyDiffer) {
  Explorer e = freshExplorer();
  handleEvent(e, key('t'));
  ASSERT_EQ(e.frame.comparison.missed, std::vector<int>{0}) << "the designed sweep misses triangle 0";
  const struct {
    SweepView view;
    const char* state;
    const char* status;
    size_t missed;
  } cycle[] = {
      {SweepView::sound, "&sweep=sound", "sweep sound;", 0},
      {SweepView::both, "&sweep=both", "sweep both (1 filled only by the sound one, 0 only by the designed)", 1},
      {SweepView::designed, "", "sweep designed;", 1}};
  for (const auto& c : cycle) {
    SCOPED_TRACE(c.status);
    handleEvent(e, key('x'));
    EXPECT_EQ(e.shown.sweep, c.view);
    const std::string state = explorerState(e);
    EXPECT_EQ(state.substr(state.find("&truth=1") + 8), c.state);
    EXPECT_NE(statusLines(e)[4].find(c.status), std::string::npos) << statusLines(e)[4];
    EXPECT_EQ(e.frame.comparison.missed.size(), c.missed);
    const ExplorerPicture picture = composeExplorer(e);
    EXPECT_EQ(countRgb(picture.image, soundOnlyRgb, 0, mapHeight) > 50, c.view == SweepView::both);
  }
  handleEvent(e, key('x'));
  handleEvent(e, key('x')); // both again
  EXPECT_EQ(e.frame.difference.onlySecondFills, std::vector<int>{0});
  EXPECT_TRUE(e.frame.difference.onlyFirstFills.empty());
}

} // namespace

namespace {

// w saves the world as it now is: over the file it came from only when
// pressed twice in a row, and from no file into a new file beside it; a
// folder that cannot be written says why.
TEST(ExplorerSave, OverItsFileOnlyOnASecondWAndNeverOverAnother) {
  TempDir dir;
  const std::string file = dir.write("maze.txt", "as it was\n");
  loadWorld(missingMaze());
  graphicsMode();
  Explorer e = startExplorer(file, Vec2D(21, 63));
  const auto said = [&e] { return statusLines(e).back(); };
  ASSERT_TRUE(handleEvent(e, key('w')));
  EXPECT_EQ(readFile(file), "as it was\n") << "one w only asks";
  EXPECT_NE(said().find("w again writes over " + file), std::string::npos) << said();
  ASSERT_TRUE(handleEvent(e, key('6')));
  ASSERT_TRUE(handleEvent(e, key('w')));
  EXPECT_EQ(readFile(file), "as it was\n") << "a key between the two asks again";
  ASSERT_TRUE(handleEvent(e, key('w')));
  EXPECT_EQ(readFile(file), linkedWorldText());
  EXPECT_NE(said().find("saved to " + file), std::string::npos) << said();

  Explorer generated = startExplorer(dir.path() + "/a generated maze", Vec2D(21, 63));
  for (const char* name : {"/world-edited.txt", "/world-edited-2.txt"}) {
    ASSERT_TRUE(handleEvent(generated, key('w')));
    EXPECT_EQ(readFile(dir.path() + name), linkedWorldText()) << name;
  }
  Explorer nowhere = startExplorer("/proc/no such folder/maze", Vec2D(21, 63));
  ASSERT_TRUE(handleEvent(nowhere, key('w')));
  EXPECT_NE(statusLines(nowhere).back().find("cannot save to /proc/no such folder/world-edited.txt: "),
            std::string::npos)
      << statusLines(nowhere).back();
}

} // namespace

namespace {

// Space plays from the start and stops at the end; + and - change the speed
// within its range; a seek, a press on the timeline and m go to a call.
TEST(ExplorerPlayback, PlaysSeeksAndFindsTheCallThatLosesATriangle) {
  Explorer e = freshExplorer();
  const int calls = static_cast<int>(e.frame.record.calls.size());
  ASSERT_EQ(msToNextCall(e), -1) << "not playing";
  handleEvent(e, key(' '));
  EXPECT_TRUE(e.playback.playing && e.playback.stepping);
  EXPECT_EQ(msToNextCall(e), 100) << "10 calls a second to begin with";
  for (int k = 0; k < calls + 5; k++) playNextCall(e);
  EXPECT_EQ(e.playback.step, calls);
  EXPECT_FALSE(e.playback.playing) << "at the end playing stops";
  for (int k = 0; k < 10; k++) handleEvent(e, key('+'));
  EXPECT_EQ(playSpeeds[e.playback.speed], 100);
  for (int k = 0; k < 10; k++) handleEvent(e, key('-'));
  EXPECT_EQ(playSpeeds[e.playback.speed], 1);

  handleEvent(e, ExplorerEvent{ExplorerEvent::Kind::seek, 0, 7, 0});
  EXPECT_EQ(e.playback.step, 7);
  handleEvent(e, mouse(ExplorerEvent::Kind::press, timelineColumn(3, calls), timelineTop + 5));
  EXPECT_EQ(e.playback.step, 3) << "a press on the timeline";
  handleEvent(e, mouse(ExplorerEvent::Kind::drag, timelineColumn(calls, calls) + 50, timelineTop + 50));
  EXPECT_EQ(e.playback.step, calls) << "a drag along it, past its end";
  handleEvent(e, mouse(ExplorerEvent::Kind::release, 0, 0));
  EXPECT_EQ(e.frame.record.eye.x, 21) << "the eye stayed";

  // The designed sweep misses triangle 0 from here: m goes to where it turns away.
  ASSERT_EQ(e.frame.losing.size(), 1u);
  EXPECT_EQ(e.frame.losing[0].missed, 0);
  handleEvent(e, key('s'));
  handleEvent(e, key('m'));
  EXPECT_EQ(e.playback.step, e.frame.losing[0].call + 1);
  const SweepCall& lost = e.frame.record.calls[e.frame.losing[0].call];
  EXPECT_TRUE(lost.how == SweepCase::right || lost.how == SweepCase::left);
  EXPECT_NE(narration(e).find("Triangle 0 lies through the edge not followed"), std::string::npos) << narration(e);
  handleEvent(e, key('x')); // the sound sweep misses nothing
  EXPECT_TRUE(e.frame.losing.empty());
}

// The narration speaks of points and edges, not of the code; every figure
// explains itself; wrapped status lines never run past the panel.
TEST(ExplorerNarration, SaysEachCallInPlainWords) {
  Explorer e = freshExplorer();
  EXPECT_EQ(narration(e).rfind("The whole frame: 20 calls", 0), 0u) << narration(e);
  handleEvent(e, key('s'));
  EXPECT_EQ(narration(e).rfind("Before the first call", 0), 0u);
  bool sawWall = false;
  for (int k = 1; k <= static_cast<int>(e.frame.record.calls.size()); k++) {
    handleEvent(e, key('n'));
    const std::string said = narration(e);
    const SweepCall& call = e.frame.record.calls[k - 1];
    const std::string opening = call.how == SweepCase::wall ? "Wall from (" : "Looking through the open edge from (";
    EXPECT_EQ(said.rfind(opening, 0), 0u) << said;
    if (call.how == SweepCase::wall) {
      sawWall = true;
      EXPECT_NE(said.find(std::to_string(call.columns.size()) + " column"), std::string::npos) << said;
    }
    for (const std::string& line : statusLines(e))
      for (const std::string& part : wrapText(line, panelColumns)) EXPECT_LE(part.size(), size_t(panelColumns)) << part;
  }
  EXPECT_TRUE(sawWall);
  for (const Figure& f : figures(e)) EXPECT_GT(f.explanation.size(), 20u) << f.name;
}

struct MeshEdit {
  const char* what;
  std::function<void()> before; // the world made ready for the edit
  std::function<std::string()> edit;
  bool done;
  int addedVertices, addedTriangles;
};

// Each edit keeps a world that reads back and checks clean, or refuses with
// a reason and changes nothing; undo brings back the world before it.
TEST(ExplorerMeshEdits, AddAndDeleteKeepAWorldThatChecksClean) {
  // The 2 x 3 maze: vertex 4 (18.5, 40) is inside, six triangles round it;
  // triangles 0 and 1 share the diagonal from vertex 0 to vertex 4.
  const MeshEdit cases[] = {
      {"a vertex inside a triangle", [] {}, [] { return addVertex(Vec2D(14.5f, 32), 0.1f); }, true, 1, 2},
      {"a vertex on a shared edge", [] {}, [] { return addVertex(Vec2D(12.6f, 34.1f), 0.5f); }, true, 1, 2},
      {"a vertex off the mesh", [] {}, [] { return addVertex(Vec2D(500, 500), 0.5f); }, false, 0, 0},
      {"an inner vertex", [] {}, [] { return deleteVertex(4); }, true, -1, -2},
      {"a corner where the world's edge turns in", [] { deleteTriangle(0); }, [] { return deleteVertex(4); }, false, 0,
       0},
      {"a triangle", [] {}, [] { return deleteTriangle(3); }, true, 0, -1},
  };
  for (const MeshEdit& c : cases) {
    SCOPED_TRACE(c.what);
    Explorer e = freshExplorer();
    c.before();
    beginHistory(e.edit.history);
    const std::string before = linkedWorldText();
    const int vertices = vCount, triangles = tCount;
    const std::string refused = c.edit();
    if (!c.done) {
      EXPECT_FALSE(refused.empty());
      EXPECT_EQ(linkedWorldText(), before) << "a refusal changes nothing";
      continue;
    }
    ASSERT_EQ(refused, "");
    EXPECT_EQ(vCount - vertices, c.addedVertices);
    EXPECT_EQ(tCount - triangles, c.addedTriangles);
    WorldLines lines{};
    ASSERT_TRUE(readWorldText(linkedWorldText(), &lines).ok);
    for (const Finding& f : checkMesh(lines)) EXPECT_EQ(f.text.find("clockwise"), std::string::npos) << f.text;
    recordEdit(e.edit.history);
    ASSERT_TRUE(undoEdit(e.edit.history));
    EXPECT_EQ(linkedWorldText(), before) << "undo";
  }
}

} // namespace

namespace {

int toPixelOf(float world) { return static_cast<int>(std::floor(world * sc)); }

// Each call's parent in the tree is the call before it one level up, and it
// looked into the triangle the call fills: the tree is the trace's own.
TEST(ExplorerCallTree, EachCallHangsFromTheCallThatLookedIntoItsTriangle) {
  for (const char* name : {"demo", "example", "room"}) {
    SCOPED_TRACE(name);
    loadWorld(readFile(std::string(WORLDS_DIR) + "/" + name + "/world.txt"));
    graphicsMode();
    const Explorer e = startExplorer(name, Vec2D(15, 55));
    const std::vector<int> parents = callParents(e.frame.record);
    ASSERT_EQ(parents.size(), e.frame.record.calls.size());
    for (size_t k = 0; k < parents.size(); k++) {
      const SweepCall& call = e.frame.record.calls[k];
      if (parents[k] < 0) {
        EXPECT_EQ(call.depth, 0) << "call " << k;
        EXPECT_EQ(call.front.tIdx, e.frame.record.triangle) << "a first call is on the eye's own triangle";
        continue;
      }
      const SweepCall& parent = e.frame.record.calls[static_cast<size_t>(parents[k])];
      EXPECT_LT(parents[k], static_cast<int>(k));
      EXPECT_EQ(parent.depth + 1, call.depth) << "call " << k;
      EXPECT_NE(parent.how, SweepCase::wall) << "a wall makes no calls";
      EXPECT_EQ(n[parent.front.tIdx][parent.front.eIdx], call.front.tIdx) << "call " << k;
    }
  }
}

// A press while asking names the calls the record says drew what is there,
// and the steps go to the last of them.
TEST(ExplorerProvenance, NamesTheCallsThatDrewWhatIsPressedOn) {
  Explorer e = freshExplorer();
  handleEvent(e, key('t'));
  handleEvent(e, key('p'));
  ASSERT_TRUE(e.input.asking);
  const auto pressAt = [&e](int x, int y) {
    handleEvent(e, mouse(ExplorerEvent::Kind::press, x, y));
    handleEvent(e, mouse(ExplorerEvent::Kind::release, x, y));
    return e.asked;
  };
  const auto callsFilling = [&e](int triangle) {
    std::vector<int> calls;
    for (size_t k = 0; k < e.frame.record.calls.size(); k++)
      if (e.frame.record.calls[k].front.tIdx == triangle) calls.push_back(static_cast<int>(k));
    return calls;
  };
  // Inside a filled triangle: every call that filled it, the last current.
  const int filled = e.frame.record.calls.back().front.tIdx;
  const Vec2D inside = centerOfGravity(filled);
  const Provenance triangle = pressAt(toPixelOf(inside.x), toPixelOf(inside.y));
  EXPECT_EQ(triangle.triangles, std::vector<int>{filled});
  EXPECT_EQ(triangle.calls, callsFilling(filled));
  EXPECT_EQ(e.playback.step, triangle.calls.back() + 1) << "the steps went to it";
  EXPECT_EQ(e.frame.record.eye.x, 21) << "asking moves no eye";

  // A column's circle: the wall call that took it, and which sample.
  size_t wall = 0;
  while (e.frame.record.calls[wall].columns.size() < 3) wall++;
  int before = 0;
  for (size_t k = 0; k < wall; k++) before += static_cast<int>(e.frame.record.calls[k].columns.size());
  const Vec2D sample = e.frame.record.calls[wall].columns[2];
  const Provenance column = pressAt(toPixelOf(sample.x), toPixelOf(sample.y));
  EXPECT_EQ(column.calls, std::vector<int>{static_cast<int>(wall)});
  EXPECT_EQ(column.columns, std::vector<int>{before + 2});
  EXPECT_NE(column.said.find("sample 3 of " + std::to_string(e.frame.record.calls[wall].columns.size())),
            std::string::npos)
      << column.said;
  // The same column in the panorama, at its direction.
  const Provenance panorama =
      pressAt(panoramaColumn(mapWidth, e.frame.record.eye, sample), panoramaTop + panoramaHeight / 2);
  ASSERT_EQ(panorama.calls.size(), 1u) << panorama.said;
  EXPECT_EQ(e.frame.record.calls[static_cast<size_t>(panorama.calls[0])].how, SweepCase::wall);

  // The missed triangle: where the chain toward it broke, and why.
  ASSERT_EQ(e.frame.losing.size(), 1u);
  const Vec2D lost = centerOfGravity(0);
  const Provenance missed = pressAt(toPixelOf(lost.x), toPixelOf(lost.y));
  EXPECT_EQ(missed.current, e.frame.losing[0].call);
  EXPECT_NE(missed.said.find("The eye sees it, but the sweep never fills it: call " +
                             std::to_string(e.frame.losing[0].call + 1)),
            std::string::npos)
      << missed.said;

  EXPECT_EQ(pressAt(5, 5).said, "Nothing of the world is here.");
  handleEvent(e, key('p'));
  EXPECT_TRUE(e.asked.said.empty()) << "p again ends the asking";
}

} // namespace

namespace {

// With the tree shown, the window's panel lists the calls round the
// current one, and a press on a row steps to that call; the map marks what
// the current call changed.
TEST(ExplorerCallTree, APressOnARowStepsThereAndTheChangeIsMarked) {
  Explorer e = freshExplorer();
  handleEvent(e, key('c'));
  handleEvent(e, key('s'));
  for (int k = 0; k < 6; k++) handleEvent(e, key('n'));
  const std::vector<TreeRow> rows = treeRows(e);
  ASSERT_GT(rows.size(), 3u);
  const TreeRow pick = rows[2];
  handleEvent(e, mouse(ExplorerEvent::Kind::press, panelLeft + 20, pick.y + 3));
  handleEvent(e, mouse(ExplorerEvent::Kind::release, panelLeft + 20, pick.y + 3));
  EXPECT_EQ(e.playback.step, pick.call + 1);

  // What the call changed: the frame before it against the frame after it.
  drawPartialFrame(e.frame.record, e.playback.step - 1);
  const std::vector<std::uint8_t> before = canvasNow();
  drawPartialFrame(e.frame.record, e.playback.step);
  const std::vector<std::uint8_t> after = canvasNow();
  const ExplorerPicture marked = composeExplorer(e);
  int changed = 0, markedChanged = 0;
  for (int y = 0; y < mapHeight; y++)
    for (int x = 0; x < mapWidth; x++) {
      const size_t k = static_cast<size_t>(y) * mapWidth + x;
      if (before[k] == after[k]) continue;
      changed++;
      markedChanged += marked.image.at(x, y) != palette[after[k]];
    }
  ASSERT_GT(changed, 0) << "the call changed some pixels";
  EXPECT_GT(markedChanged, changed * 9 / 10) << "nearly all of them are marked (the rest lie under a layer's lines)";
}

} // namespace
