// trimaze-tool explore in a real window under a virtual X display: the map
// it shows against frames drawn here, what the mouse and the keys change,
// and how it ends.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <thread>
#include <unistd.h>

#include "canvas/canvas.h"
#include "explorer/picture/layers.h"
#include "explorer/picture/map.h"
#include "explorer/picture/screen_layout.h"
#include "explorer/picture/timeline.h"
#include "explorer/record/call_tree.h"
#include "explorer/session/session.h"
#include "formats/png.h"
#include "meshes/maze.h"
#include "meshes/stress_worlds.h"
#include "tests/support/process.h"
#include "tests/support/small_disk.h"
#include "tests/support/worlds.h"
#include "tests/window/window_fixture.h"
#include "tests/window/xdisplay.h"
#include "view/draw.h"
#include "world/text/float_text.h"
#include "world/topology.h"

namespace {

using nlohmann::json;

std::string missingMaze() {
  MazePlan plan;
  plan.cols = 2, plan.rows = 3, plan.seed = 3, plan.loops = 1;
  return generateMaze(plan);
}

// The map as RGB, from palette indices.
using Map = std::vector<std::uint32_t>;

Map mapOfCanvas() {
  Map map;
  for (int y = 0; y < screenHeight; y++)
    for (int x = 0; x < screenWidth; x++) map.push_back(palette[canvas[y][x] & 15]);
  return map;
}

class ExploreWindow : public WindowTest {
protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    world_ = dir_.write("maze.txt", missingMaze());
    loadWorld(missingMaze());
    graphicsMode();
  }

  bool launch(const std::vector<std::string>& more = {}) {
    std::vector<std::string> argv{TOOL_BINARY, "explore", world_, "--eye", "21,63"};
    argv.insert(argv.end(), more.begin(), more.end());
    pid_ = startProcess(argv, dir_.path(), {display_->env()}, dir_.path() + "/out", dir_.path() + "/err");
    const bool found = display_->findWindow("trimaze-tool explore: " + world_, window_);
    if (!found) ADD_FAILURE() << "no window; it said: " << readFile(dir_.path() + "/err");
    return found;
  }

  // The map part of the window now.
  Map shownMap() const {
    const Screenshot s = display_->shot();
    Map map;
    for (int y = 0; y < screenHeight; y++)
      for (int x = 0; x < screenWidth; x++) map.push_back(s.at(window_.x + x, window_.y + y));
    return map;
  }

  // Polls until the map passes the check, for up to ten seconds.
  Map mapWhen(const std::function<bool(const Map&)>& ok) const {
    Map map;
    for (int tries = 0; tries < 100; tries++) {
      map = shownMap();
      if (ok(map)) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return map;
  }

  // The frame trimaze draws with the eye at `eye`, as the tool renders it.
  Map renderedFrame(const std::string& eye) const {
    const ProcessResult r = runProcess({TOOL_BINARY, "render", world_, "--eye", eye, "-o", "f.png"}, dir_.path());
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
    EXPECT_EQ(readPalettePng((dir_.path() + "/f.png").c_str(), pixels, width, height), "");
    Map map;
    for (const std::uint8_t p : pixels) map.push_back(palette[p & 15]);
    return map;
  }

  // The frame after the first `calls` calls of the tool's trace, drawn here.
  Map frameOfTrace(const std::string& eyeText, int calls) const {
    const ProcessResult r = runProcess({TOOL_BINARY, "trace", world_, "--eye", eyeText}, dir_.path());
    EXPECT_EQ(r.status, 0) << r.err;
    const json trace = json::parse(r.out);
    clearScreen();
    drawTriangles();
    if (trace["triangle"] != -1) drawTriangle(trace["triangle"], seenWallColor, seenOpenColor);
    for (int k = 0; k < calls; k++) {
      const json& call = trace["calls"][k];
      fillTriangle(call["edge"][0], seenFillColor);
      drawTriangle(call["edge"][0], seenWallColor, seenOpenColor);
      if (call.contains("columns"))
        for (const json& c : call["columns"]) drawColumn(Vec2D(c[0].get<float>(), c[1].get<float>()));
    }
    drawPoint(Vec2D(trace["eye"][0].get<float>(), trace["eye"][1].get<float>()), wireWallColor);
    return mapOfCanvas();
  }

  void press(const std::string& keys) const { display_->xdotool("key --delay 20 " + keys); }

  std::string world_;
  WindowPlace window_;
  int pid_ = 0;
};

std::string mismatch(size_t k, std::uint32_t shown, std::uint32_t expected) {
  char text[120];
  std::snprintf(text, sizeof text, "pixel (%zu, %zu) showed %06x, expected %06x", k % screenWidth, k / screenWidth,
                shown, expected);
  return text;
}

std::string firstDifference(const Map& got, const Map& want) {
  if (got.size() != want.size()) return "sizes differ";
  for (size_t k = 0; k < got.size(); k++)
    if (got[k] != want[k]) return mismatch(k, got[k], want[k]);
  return "";
}

bool inPalette(std::uint32_t rgb) {
  for (const std::uint32_t p : palette)
    if (p == rgb) return true;
  return false;
}

TEST_F(ExploreWindow, ShowsTheFrameAndTheEyeFollowsADrag) {
  ASSERT_TRUE(launch());
  EXPECT_EQ(window_.width, explorerWidth);
  const Map start = renderedFrame("21,63");
  EXPECT_EQ(firstDifference(mapWhen([&](const Map& m) { return m == start; }), start), "");
  // Press on the map, drag, let go: the eye ends under the pointer's pixel.
  const int x0 = window_.x + 100, y0 = window_.y + 300, x1 = window_.x + 120, y1 = window_.y + 250;
  display_->xdotool("mousemove " + std::to_string(x0) + " " + std::to_string(y0) + " mousedown 1 mousemove " +
                    std::to_string(x1) + " " + std::to_string(y0) + " mousemove " + std::to_string(x1) + " " +
                    std::to_string(y1) + " mouseup 1");
  const Vec2D moved = eyeAtPixel(120, 250);
  ASSERT_EQ(moved.x, 24.1f);
  const Map there = renderedFrame("24.1,50.1");
  EXPECT_EQ(firstDifference(mapWhen([&](const Map& m) { return m == there; }), there), "");
  press("q");
  EXPECT_EQ(waitExit(pid_, 20), 0) << readFile(dir_.path() + "/err");
}

// Every map pixel is the partial frame's, or one of the current call's layer.
std::string partialFrameProblem(const Map& shown, const Map& partial, int& layerPixels) {
  const std::set<std::uint32_t> layer = {callEdgeRgb, clipRayRgb, sweepRayRgb};
  layerPixels = 0;
  for (size_t k = 0; k < shown.size(); k++) {
    if (layer.count(shown[k])) {
      layerPixels++;
      continue;
    }
    if (shown[k] != partial[k]) return mismatch(k, shown[k], partial[k]);
  }
  return "";
}

std::string keys(const std::string& key, int times) {
  std::string text;
  for (int k = 0; k < times; k++) text += (k ? " " : "") + key;
  return text;
}

TEST_F(ExploreWindow, StepsShowTheFirstCallsOfTheTrace) {
  ASSERT_TRUE(launch());
  const Map whole = renderedFrame("21,63");
  mapWhen([&](const Map& m) { return m == whole; });
  int pressed = 0;
  for (const int calls : {1, 4, 12}) {
    SCOPED_TRACE(std::to_string(calls) + " calls");
    const Map partial = frameOfTrace("21,63", calls);
    ASSERT_NE(partial, whole) << "the sweep is not done after so few calls";
    press(keys("n", calls - pressed));
    pressed = calls;
    int layerPixels = 0;
    const Map shown = mapWhen([&](const Map& m) { return partialFrameProblem(m, partial, layerPixels).empty(); });
    EXPECT_EQ(partialFrameProblem(shown, partial, layerPixels), "");
    EXPECT_GT(layerPixels, 100) << "the call's edge and wedge are drawn";
  }
  press("b");
  int layerPixels = 0;
  const Map back = frameOfTrace("21,63", 11);
  EXPECT_EQ(
      partialFrameProblem(mapWhen([&](const Map& m) { return partialFrameProblem(m, back, layerPixels).empty(); }),
                          back, layerPixels),
      "")
      << "a step back";
  press("e f"); // to the end, then out of step mode: the whole frame again
  EXPECT_EQ(firstDifference(mapWhen([&](const Map& m) { return m == whole; }), whole), "");
  display_->closeWindow(window_.id);
  EXPECT_EQ(waitExit(pid_, 20), 0) << readFile(dir_.path() + "/err");
}

TEST_F(ExploreWindow, TheTruthLayerTogglesAndThePanoramaShowsColumns) {
  ASSERT_TRUE(launch());
  const Map whole = renderedFrame("21,63");
  mapWhen([&](const Map& m) { return m == whole; });
  const auto tinted = [](const Map& m) {
    int count = 0;
    for (const std::uint32_t rgb : m) count += !inPalette(rgb);
    return count;
  };
  press("t");
  EXPECT_GT(tinted(mapWhen([&](const Map& m) { return tinted(m) > 1000; })), 1000) << "the region is drawn";
  press("t");
  EXPECT_EQ(firstDifference(mapWhen([&](const Map& m) { return m == whole; }), whole), "");
  const Screenshot s = display_->shot();
  int columnPixels = 0;
  for (int y = panoramaTop; y < panoramaTop + panoramaHeight; y++)
    for (int x = 0; x < explorerWidth; x++) columnPixels += s.at(window_.x + x, window_.y + y) == palette[columnColor];
  EXPECT_GT(columnPixels, 500) << "the panorama shows the frame's columns";
  press("q");
  EXPECT_EQ(waitExit(pid_, 20), 0) << readFile(dir_.path() + "/err");
}

// The window draws its picture straight into its own pixels when they fit
// it; a resize makes those anew, and the picture comes back in the middle
// of the larger window without a key, then in place again once it fits.
TEST_F(ExploreWindow, TheMapStaysShownThroughAResize) {
  ASSERT_TRUE(launch());
  const Map whole = renderedFrame("21,63");
  EXPECT_EQ(firstDifference(mapWhen([&](const Map& m) { return m == whole; }), whole), "");
  const WindowPlace opened = window_;
  const auto resize = [&](int width, int height) {
    display_->xdotool("windowsize --sync " + std::to_string(window_.id) + " " + std::to_string(width) + " " +
                      std::to_string(height));
    for (int tries = 0; tries < 100 && (!display_->findWindow("trimaze-tool explore", window_) ||
                                        window_.width != width || window_.height != height);
         tries++)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
  };
  resize(opened.width + 116, opened.height + 80);
  window_.x += 58, window_.y += 40; // where the picture sits, centred
  EXPECT_EQ(firstDifference(mapWhen([&](const Map& m) { return m == whole; }), whole), "") << "in the larger window";
  resize(opened.width, opened.height);
  press("t t");
  EXPECT_EQ(firstDifference(mapWhen([&](const Map& m) { return m == whole; }), whole), "") << "back in place";
  press("q");
  EXPECT_EQ(waitExit(pid_, 20), 0) << readFile(dir_.path() + "/err");
}

// The panel's legend is there from the start and l takes it away; a click
// on the timeline shows the frame as far as that call; w twice saves.
TEST_F(ExploreWindow, TheLegendTheTimelineAndSave) {
  ASSERT_TRUE(launch({"--record", "session.txt"}));
  const Map whole = renderedFrame("21,63");
  mapWhen([&](const Map& m) { return m == whole; });
  const auto legendPixels = [&] {
    const Screenshot s = display_->shot();
    int count = 0;
    for (int y = 0; y < explorerHeight; y++)
      for (int x = panelLeft; x < explorerWidth; x++) count += s.at(window_.x + x, window_.y + y) == missedRgb;
    return count;
  };
  EXPECT_GT(legendPixels(), 50) << "the legend's sample of missed";
  press("l");
  for (int tries = 0; tries < 100 && legendPixels() > 0; tries++) usleep(20000);
  EXPECT_EQ(legendPixels(), 0) << "l hides the legend";

  const int calls = 20; // the calls of this frame (the explorer model's tests count them)
  const int x = window_.x + timelineColumn(4, calls), y = window_.y + timelineTop + timelineHeight / 2;
  display_->xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1");
  const Map partial = frameOfTrace("21,63", 4);
  int layerPixels = 0;
  EXPECT_EQ(
      partialFrameProblem(mapWhen([&](const Map& m) { return partialFrameProblem(m, partial, layerPixels).empty(); }),
                          partial, layerPixels),
      "")
      << "the frame after the fourth call";

  const std::string before = "as it was on disk\n"; // the explorer has read it: what it saves is its own
  std::ofstream(world_) << before;
  press("w");
  usleep(300000);
  EXPECT_EQ(readFile(world_), before) << "one w only asks";
  press("w");
  for (int tries = 0; tries < 100 && readFile(world_) == before; tries++) usleep(20000);
  EXPECT_NE(readFile(world_), before) << "the second w writes the world as the explorer holds it";
  EXPECT_NE(readFile(world_).find("-1,-1\n"), std::string::npos);
  press("q");
  EXPECT_EQ(waitExit(pid_, 20), 0) << readFile(dir_.path() + "/err");
  // The window recorded its session as it went: it replays, event by event.
  const std::string session = readFile(dir_.path() + "/session.txt");
  EXPECT_EQ(session.rfind("trimaze-session 1\neye 21,63\nkey l\npress ", 0), 0u) << session;
  const ProcessResult replayed = runProcess({TOOL_BINARY, "explore", world_, "--session", "session.txt"}, dir_.path());
  EXPECT_EQ(replayed.status, 0) << replayed.err;
  EXPECT_NE(replayed.out.find(": key q: "), std::string::npos) << replayed.out;
}

// A recording that cannot be written is said, and the window's end says so
// with status 1: to a device that takes nothing, and to a disk that fills
// while it records, the session there before left as it was.
TEST_F(ExploreWindow, AFailedRecordingIsSaidAndEndsWithStatusOne) {
  ASSERT_TRUE(launch({"--record", "/dev/full"}));
  press("q");
  EXPECT_EQ(waitExit(pid_, 20), 1);
  EXPECT_EQ(readFile(dir_.path() + "/err"), "trimaze-tool: cannot write /dev/full: No space left on device\n");

  SmallDisk disk(dir_.path() + "/small");
  if (!disk.ok()) GTEST_SKIP() << noSmallDisk;
  const std::string before = "trimaze-session 1\neye 21,63\nkey t\n";
  const std::string session = dir_.write("small/session.txt", before);
  dir_.write("small/spare", std::string(4096, 's'));
  disk.fill();
  std::filesystem::remove(dir_.path() + "/small/spare"); // room for some hundred events, not a thousand
  ASSERT_TRUE(launch({"--record", session}));
  display_->xdotool("windowfocus --sync " + std::to_string(window_.id));
  std::string keys;
  for (int k = 0; k < 500; k++) keys += "64";
  display_->xdotool("type --delay 0 " + keys);
  press("q");
  EXPECT_EQ(waitExit(pid_, 60), 1);
  EXPECT_EQ(readFile(dir_.path() + "/err"),
            "trimaze-tool: cannot write " + session + ": No space left on device; the file there is as it was\n");
  EXPECT_EQ(readFile(session), before);
}

// In the editor a drag moves a vertex, and Ctrl+Z, as on the page, puts it back.
TEST_F(ExploreWindow, ADraggedVertexComesBackWithCtrlZ) {
  ASSERT_TRUE(launch());
  const Map whole = renderedFrame("21,63");
  mapWhen([&](const Map& m) { return m == whole; });
  press("v");
  usleep(100000);
  const int x0 = window_.x + 92, y0 = window_.y + 200; // the vertex (18.5, 40)
  display_->xdotool("mousemove " + std::to_string(x0 + 3) + " " + std::to_string(y0 + 3) + " mousedown 1 mousemove " +
                    std::to_string(x0 + 10) + " " + std::to_string(y0 + 8) + " mousemove " + std::to_string(x0 + 20) +
                    " " + std::to_string(y0 + 15) + " mouseup 1");
  press("v"); // out of the editor: its handles are not the program's
  press("ctrl+z");
  EXPECT_EQ(firstDifference(mapWhen([&](const Map& m) { return m == whole; }), whole), "") << "Ctrl+Z undid it";
  press("ctrl+shift+z");
  EXPECT_NE(mapWhen([&](const Map& m) { return m != whole; }), whole)
      << "Ctrl+Shift+Z did it again: the drag had moved it";
  press("q");
  EXPECT_EQ(waitExit(pid_, 20), 0) << readFile(dir_.path() + "/err");
}

// p and a click answer which call drew what is there, marked on the map;
// c draws the calls' arcs over it.
TEST_F(ExploreWindow, WhichCallAndTheTreeAreDrawnOnTheMap) {
  ASSERT_TRUE(launch());
  const Map whole = renderedFrame("21,63");
  mapWhen([&](const Map& m) { return m == whole; });
  const auto count = [](const Map& m, std::uint32_t rgb) { return std::count(m.begin(), m.end(), rgb); };
  press("p");
  usleep(100000);
  const Vec2D inside = centerOfGravity(11); // the eye's triangle, filled by the first calls
  const int x = window_.x + static_cast<int>(inside.x * sc), y = window_.y + static_cast<int>(inside.y * sc);
  display_->xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1");
  EXPECT_GT(count(mapWhen([&](const Map& m) { return count(m, askedRgb) > 100; }), askedRgb), 100)
      << "the triangle asked about is outlined";
  press("p c");
  EXPECT_GT(count(mapWhen([&](const Map& m) { return count(m, treeArcRgb) > 50; }), treeArcRgb), 50)
      << "the calls' arcs";
  press("q");
  EXPECT_EQ(waitExit(pid_, 20), 0) << readFile(dir_.path() + "/err");
}

// The map as the view shows the frame: each pixel the drawn one under it.
Map throughView(const Map& frame, const MapView& view) {
  Map shown;
  for (int y = 0; y < screenHeight; y++)
    for (int x = 0; x < screenWidth; x++) {
      const int column = drawnColumn(view, x), row = drawnRow(view, y);
      const bool onMap = column >= 0 && row >= 0 && column < screenWidth && row < screenHeight;
      shown.push_back(onMap ? frame[static_cast<size_t>(row) * screenWidth + column] : pastTheMapRgb);
    }
  return shown;
}

// A world the start lies outside opens with the eye in its largest triangle
// and the map fitted to it; the wheel zooms about the pointer, 0 fits the
// world again, and a drag in empty space moves the map.
TEST_F(ExploreWindow, AWorldOfOnesOwnOpensFittedAndTheWheelZooms) {
  world_ = dir_.write("corner.txt", cornerWorld);
  loadWorld(cornerWorld);
  const Vec2D eye = centerOfGravity(largestTriangle());
  pid_ = startProcess({TOOL_BINARY, "explore", world_}, dir_.path(), {display_->env()}, dir_.path() + "/out",
                      dir_.path() + "/err");
  ASSERT_TRUE(display_->findWindow("trimaze-tool explore: " + world_, window_)) << readFile(dir_.path() + "/err");
  const Map frame = renderedFrame(floatText(eye.x) + "," + floatText(eye.y));
  const MapView fitted{3, -14, -9}; // the 204 x 154 pixels it takes, three times over, in the middle
  const Map fit = throughView(frame, fitted);
  EXPECT_EQ(firstDifference(mapWhen([&](const Map& m) { return m == fit; }), fit), "") << "opened fitted";

  const int x = 300, y = 200;
  display_->xdotool("mousemove " + std::to_string(window_.x + x) + " " + std::to_string(window_.y + y) + " click 4");
  const Map zoomed = throughView(frame, zoomedView(fitted, 1, x, y));
  EXPECT_EQ(firstDifference(mapWhen([&](const Map& m) { return m == zoomed; }), zoomed), "") << "the wheel zoomed in";
  press("0");
  EXPECT_EQ(firstDifference(mapWhen([&](const Map& m) { return m == fit; }), fit), "") << "0 fitted it again";

  const int emptyX = window_.x + 630, emptyY = window_.y + 200; // right of the world's edge
  display_->xdotool("mousemove " + std::to_string(emptyX) + " " + std::to_string(emptyY) + " mousedown 1 mousemove " +
                    std::to_string(emptyX - 20) + " " + std::to_string(emptyY + 10) + " mousemove " +
                    std::to_string(emptyX - 40) + " " + std::to_string(emptyY + 20) + " mouseup 1");
  const Map moved = throughView(frame, pannedView(fitted, -40, 20));
  EXPECT_EQ(firstDifference(mapWhen([&](const Map& m) { return m == moved; }), moved), "") << "the drag moved the map";
  press("q");
  EXPECT_EQ(waitExit(pid_, 20), 0) << readFile(dir_.path() + "/err");
}

// The explorer on the slowest world there is, the truth shown, and what
// may go wrong around it.
class ExploreSlowWorld : public WindowTest {
protected:
  bool launch(const std::vector<std::string>& more = {}) {
    const std::string slow = paddedToCapacity(readFile(REGRESSIONS_DIR "/fuzz-timeout-calls.txt"));
    const std::string world = dir_.write("tangle.txt", slow);
    std::vector<std::string> argv{TOOL_BINARY, "explore", world, "--keys", "t"};
    argv.insert(argv.end(), more.begin(), more.end());
    pid_ = startProcess(argv, dir_.path(), {display_->env()}, dir_.path() + "/out", dir_.path() + "/err");
    return display_->findWindow("trimaze-tool explore: " + world, window_);
  }
  // The exit status, with the time it took in the test's output.
  int timedExit(const char* what, double bound) {
    const auto since = std::chrono::steady_clock::now();
    const int status = waitExit(pid_, 120);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
    std::printf("# %s: ended %.3f s later\n", what, took);
    EXPECT_LT(took, bound) << what;
    return status;
  }
  int pid_ = 0;
  WindowPlace window_;
};

// An update with every layer on takes about 5 ms on this world (make bench,
// explorerUpdate; the target is 20 ms), so a close waits for at most the
// one in hand: the bound leaves room for the sanitizers' build.
TEST_F(ExploreSlowWorld, ACloseOrASignalBehindAThousandKeysEndsItAtOnce) {
  for (const bool bySignal : {false, true}) {
    SCOPED_TRACE(bySignal ? "SIGTERM" : "the close button");
    ASSERT_TRUE(launch()) << readFile(dir_.path() + "/err");
    display_->xdotool("windowfocus --sync " + std::to_string(window_.id));
    const Screenshot before = display_->shot();
    kill(pid_, SIGSTOP); // the keys wait in the window system, then all arrive at once
    std::string keys;
    for (int k = 0; k < 500; k++) keys += "64";
    display_->xdotool("type --delay 0 " + keys);
    kill(pid_, SIGCONT);
    for (int tries = 0; tries < 400 && display_->shot().rgb == before.rgb; tries++)
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    if (bySignal)
      kill(pid_, SIGTERM);
    else
      display_->closeWindow(window_.id);
    EXPECT_EQ(timedExit(bySignal ? "SIGTERM behind 1,000 keys" : "close behind 1,000 keys", 2), 0);
  }
}

// Behind more keys than SDL's own queue holds (65,535 events, some 14,000
// keys), which it would drop, a close among them: the window takes each
// event as it comes, and a close overtakes every key still waiting, so it
// ends as soon as the close is read. The session recorded shows how far
// the keys had got.
TEST_F(ExploreSlowWorld, ACloseBehindAnyBacklogOfKeysEndsIt) {
  for (const bool bySignal : {false, true}) {
    SCOPED_TRACE(bySignal ? "SIGTERM" : "the close button");
    ASSERT_TRUE(launch({"--record", "session.txt"})) << readFile(dir_.path() + "/err");
    display_->xdotool("windowfocus --sync " + std::to_string(window_.id));
    kill(pid_, SIGSTOP);
    std::string keys;
    for (int k = 0; k < 15000; k++) keys += "64";
    if (!display_->typeAtOnce(keys)) {
      kill(pid_, SIGCONT);
      GTEST_SKIP() << "the X server has no XTest extension, or this build no XTest library";
    }
    kill(pid_, SIGCONT);
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // it works through the first of them
    if (bySignal)
      kill(pid_, SIGTERM);
    else
      display_->closeWindow(window_.id);
    EXPECT_EQ(timedExit(bySignal ? "SIGTERM behind 30,000 keys" : "close behind 30,000 keys", 2), 0)
        << readFile(dir_.path() + "/err");
    const std::string session = readFile(dir_.path() + "/session.txt");
    const long handled = std::count(session.begin(), session.end(), '\n') - 3;
    std::printf("# %ld of the 30,000 keys handled before it\n", handled);
    EXPECT_LT(handled, 30000) << "the close came behind a backlog";
    EXPECT_EQ(session.substr(session.size() - 6), "close\n") << "the close is the session's last event";
  }
}

TEST_F(ExploreSlowWorld, ALostDisplayEndsItWithItsOwnName) {
  ASSERT_TRUE(launch());
  display_->stop(SIGKILL);
  EXPECT_EQ(timedExit("X server killed", 2), 1);
  EXPECT_EQ(readFile(dir_.path() + "/err"),
            "trimaze-tool explore: lost the graphics screen: the connection to the display was broken\n");
}

TEST_F(ExploreSlowWorld, AWindowAskedToBeHugeStaysWithinTheDisplay) {
  ASSERT_TRUE(launch());
  display_->xdotool("windowsize --sync " + std::to_string(window_.id) + " 20000 20000");
  WindowPlace now;
  for (int tries = 0; tries < 100 && (!display_->findWindow("trimaze-tool explore", now) || now.width > 1280); tries++)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_LE(now.width, 1280);
  EXPECT_LE(now.height, 1024);
  const long peak = peakResidentKb(pid_);
  std::printf("# peak resident size after asking for 20000 x 20000: %ld kB\n", peak);
  EXPECT_LT(peak, 200 * 1024) << "a 20000 x 20000 surface would take 1.6 GB";
  display_->closeWindow(window_.id);
  EXPECT_EQ(waitExit(pid_, 20), 0);
}

} // namespace
