// The real window under a virtual X display: what it shows, what keys do,
// and how it ends.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "canvas/canvas.h"
#include "formats/png.h"
#include "tests/support/process.h"
#include "tests/support/worlds.h"
#include "tests/window/window_fixture.h"
#include "tests/window/xdisplay.h"

namespace {

using Window = WindowTest;

// Waits until the screen shows something other than black.
Screenshot settledShot(const VirtualDisplay& d, std::uint32_t expect, int x, int y) {
  Screenshot s;
  for (int tries = 0; tries < 100; tries++) {
    s = d.shot();
    if (s.width > x && s.height > y && s.at(x, y) == expect) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return s;
}

TEST_F(Window, ShowsTheCanvasInExactColoursAndEndsWhenClosed) {
  int pid = 0;
  WindowPlace w;
  ASSERT_TRUE(launch(SMOKE_BINARY, pid, w));
  const Placement p = placement(w);
  EXPECT_GE(p.scale, 1);
  EXPECT_EQ(w.width, screenWidth * p.scale) << "the window opens at a whole-number scale";
  const Screenshot s = settledShot(*display_, palette[15], p.x + (15 * 40 + 20) * p.scale, p.y + 240 * p.scale);
  for (int k = 0; k < 16; k++) {
    SCOPED_TRACE("colour " + std::to_string(k));
    for (const int row : {0, 240, 479}) EXPECT_EQ(s.at(p.x + (k * 40 + 20) * p.scale, p.y + row * p.scale), palette[k]);
    // The band's edges land on whole window pixels: nearest-neighbour, no blur.
    EXPECT_EQ(s.at(p.x + k * 40 * p.scale, p.y + 100), palette[k]);
    EXPECT_EQ(s.at(p.x + (k * 40 + 40) * p.scale - 1, p.y + 100), palette[k]);
  }
  display_->closeWindow(w.id);
  EXPECT_EQ(waitExit(pid, 20), 0);
}

TEST_F(Window, KeepsTheCanvasWholeAndCentredWhenResized) {
  int pid = 0;
  WindowPlace w;
  ASSERT_TRUE(launch(SMOKE_BINARY, pid, w));
  display_->xdotool("windowsize --sync " + std::to_string(w.id) + " 800 700");
  ASSERT_TRUE(display_->findWindow("trimaze", w));
  ASSERT_EQ(w.width, 800);
  const Placement p = placement(w); // 1x, with bars of 80 pixels each side and 110 above and below
  EXPECT_EQ(p.scale, 1);
  const Screenshot s = settledShot(*display_, palette[15], p.x + 15 * 40 + 20, p.y + 240);
  for (int k = 0; k < 16; k++) EXPECT_EQ(s.at(p.x + k * 40 + 20, p.y + 240), palette[k]) << "colour " << k;
  EXPECT_EQ(s.at(p.x - 1, p.y + 240), 0u) << "black bar on the left";
  EXPECT_EQ(s.at(p.x + screenWidth, p.y + 240), 0u) << "black bar on the right";
  EXPECT_EQ(s.at(p.x + 620, p.y - 1), 0u) << "black bar above";
  EXPECT_EQ(s.at(p.x + 620, p.y + screenHeight), 0u) << "black bar below";
  display_->xdotool("key q");
  EXPECT_EQ(waitExit(pid, 20), 0);
}

TEST_F(Window, DeliversKeysAsConsoleCharacters) {
  int pid = 0;
  WindowPlace w;
  ASSERT_TRUE(launch(SMOKE_BINARY, pid, w));
  display_->xdotool("windowfocus --sync " + std::to_string(w.id));
  display_->xdotool("key --delay 50 6 Q Up Num_Lock KP_Down Num_Lock KP_Down Return q");
  EXPECT_EQ(waitExit(pid, 20), 0);
  EXPECT_EQ(readFile(dir_.path() + "/out"), "54\n81\n0\n72\n50\n0\n80\n13\n113\n");
}

TEST_F(Window, AKeyHeldDownCountsOnceOnTheTestDisplay) {
  // Held longer than an X server's auto-repeat delay, as a busy machine may
  // hold xdotool's key: the test display must not type it again.
  int pid = 0;
  WindowPlace w;
  ASSERT_TRUE(launch(SMOKE_BINARY, pid, w));
  display_->xdotool("windowfocus --sync " + std::to_string(w.id));
  display_->xdotool("keydown 6 sleep 1 keyup 6 key q");
  EXPECT_EQ(waitExit(pid, 20), 0);
  EXPECT_EQ(readFile(dir_.path() + "/out"), "54\n113\n");
}

// The white pixels of a screenshot, whose centre is the eye.
bool eyeCentre(const Screenshot& s, int& cx, int& cy, int& count) {
  long sx = 0, sy = 0;
  count = 0;
  for (int y = 0; y < s.height; y++)
    for (int x = 0; x < s.width; x++)
      if (s.at(x, y) == palette[WHITE]) {
        sx += x;
        sy += y;
        count++;
      }
  if (count == 0) return false;
  cx = static_cast<int>(sx / count);
  cy = static_cast<int>(sy / count);
  return true;
}

TEST_F(Window, TheProgramMovesTheEyeWithTheKeysAndQuits) {
  dir_.write("world.txt", exampleWorld);
  int pid = 0;
  WindowPlace w;
  ASSERT_TRUE(launch(TRIMAZE_BINARY, pid, w));
  const Placement p = placement(w);
  display_->xdotool("windowfocus --sync " + std::to_string(w.id));
  struct Step {
    const char* keys;
    int dx, dy; // in canvas pixels from the start
  } steps[] = {{"", 0, 0}, {"6", 10, 0}, {"6", 20, 0}, {"Num_Lock KP_Down", 20, 10}};
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string("after \"") + step.keys + "\"");
    if (*step.keys) display_->xdotool(std::string("key --delay 50 ") + step.keys);
    const int wantX = p.x + (75 + step.dx) * p.scale + p.scale / 2;
    const int wantY = p.y + (275 + step.dy) * p.scale + p.scale / 2;
    int cx = 0, cy = 0, count = 0;
    for (int tries = 0; tries < 100; tries++) {
      if (eyeCentre(display_->shot(), cx, cy, count) && std::abs(cx - wantX) <= 1 && std::abs(cy - wantY) <= 1) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_NEAR(cx, wantX, 1);
    EXPECT_NEAR(cy, wantY, 1);
    EXPECT_EQ(count, 12 * p.scale * p.scale) << "only the eye is white";
  }
  // The title says where the eye is, and why the view is blank on an edge.
  const struct {
    const char* keys;
    const char* title;
  } titles[] = {{"", "trimaze: world.txt: eye (19, 57) in triangle 1"},
                {"8 8 8 8 8", "trimaze: world.txt: eye (19, 47) in triangle 0"},
                {"4", "trimaze: world.txt: eye (17, 47) in no triangle: nothing to sweep"}};
  for (const auto& step : titles) {
    if (*step.keys) display_->xdotool(std::string("key --delay 50 ") + step.keys);
    std::string now;
    for (int tries = 0; tries < 100 && (now = display_->title(w.id)) != step.title; tries++)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(now, step.title);
  }
  display_->xdotool("key q");
  EXPECT_EQ(waitExit(pid, 20), 0);
  EXPECT_EQ(readFile(dir_.path() + "/out"), "reading world...\nfinding neighbors...\ncorrecting walls...\n");
}

// The window updates only what a frame changed; after every key it must
// still show exactly the frame, every canvas pixel at every scale: the
// designed sweep's by default, the sound sweep's when asked, along a path
// where the two differ; and the same through SDL's texture path, the one
// that drivers without a window framebuffer of their own (Wayland) take,
// here forced on X11.
TEST_F(Window, AfterEachKeyTheWindowShowsExactlyTheFrame) {
  dir_.write("world.txt", readFile(WORLDS_DIR "/demo/world.txt"));
  struct Case {
    const char* sweep;
    const char* presentation; // an SDL hint in the environment, or ""
  };
  for (const Case& c : {Case{"designed", ""}, Case{"sound", ""}, Case{"designed", "SDL_FRAMEBUFFER_ACCELERATION=1"}}) {
    const char* sweep = c.sweep;
    SCOPED_TRACE(std::string(sweep) + " " + c.presentation);
    int pid = 0;
    WindowPlace w;
    std::vector<std::string> argv{TRIMAZE_BINARY};
    if (std::string(sweep) == "sound") argv.push_back("--sweep=sound");
    std::vector<std::string> env;
    if (*c.presentation) {
      env.push_back(c.presentation);
      // Mesa's driver is unloaded before the leak check runs, which then
      // finds what it keeps and cannot even name the library: not ours.
      env.push_back("ASAN_OPTIONS=detect_leaks=0");
    }
    ASSERT_TRUE(launch(argv, pid, w, env));
    // The texture path shows the surface through an OpenGL renderer: it has
    // been taken only if the process has the GL libraries mapped.
    const bool throughGl = readFile("/proc/" + std::to_string(pid) + "/maps").find("libGL") != std::string::npos;
    EXPECT_EQ(throughGl, *c.presentation != 0) << "the window's pixels went the way asked";
    const Placement p = placement(w);
    display_->xdotool("windowfocus --sync " + std::to_string(w.id));
    std::string pressed;
    // The two sweeps differ after "44", "442", "4428" and "442886".
    for (const char* keys : {"", "4", "44", "442", "4428", "44288", "442886", "4428866"}) {
      SCOPED_TRACE(std::string("after \"") + keys + "\"");
      for (const char* k = keys + pressed.size(); *k; k++) display_->xdotool(std::string("key ") + *k);
      pressed = keys;
      const ProcessResult r = runProcess(
          {TOOL_BINARY, "render", "world.txt", "--keys", keys, "--sweep", sweep, "-o", "want.png"}, dir_.path());
      ASSERT_EQ(r.status, 0) << r.err;
      std::vector<std::uint8_t> want;
      int width = 0, height = 0;
      ASSERT_EQ(readPalettePng((dir_.path() + "/want.png").c_str(), want, width, height), "");
      std::string problem = "never shown";
      for (int tries = 0; tries < 60 && !problem.empty(); tries++) {
        const Screenshot s = display_->shot();
        problem.clear();
        for (int y = 0; y < screenHeight && problem.empty(); y++)
          for (int x = 0; x < screenWidth && problem.empty(); x++) {
            const std::uint32_t expected = palette[want[static_cast<size_t>(y) * screenWidth + x]];
            for (int k = 0; k < p.scale * p.scale && problem.empty(); k++)
              if (s.at(p.x + x * p.scale + k % p.scale, p.y + y * p.scale + k / p.scale) != expected)
                problem = "canvas pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is not shown as " +
                          std::to_string(expected);
          }
        if (!problem.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      EXPECT_EQ(problem, "");
    }
    const bool saysSound = display_->title(w.id).find("(sound sweep)") != std::string::npos;
    EXPECT_EQ(saysSound, std::string(sweep) == "sound") << "the title says which sweep runs: " << display_->title(w.id);
    display_->xdotool("key q");
    EXPECT_EQ(waitExit(pid, 20), 0);
  }
}

} // namespace
