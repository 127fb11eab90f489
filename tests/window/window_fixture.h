// A private virtual display for each test of the real window, and the
// program started on it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/graphics.h"
#include "tests/support/process.h"
#include "tests/window/xdisplay.h"

class WindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    const std::string missing = missingForWindowTests();
    if (!missing.empty()) GTEST_SKIP() << missing;
    display_ = std::make_unique<VirtualDisplay>();
    ASSERT_TRUE(display_->ok()) << "Xvfb did not start";
  }

  // A failure after the window opened is easier to read with what the
  // program itself said.
  void TearDown() override {
    if (!HasFailure()) return;
    const std::string said = readFile(dir_.path() + "/err");
    if (!said.empty()) std::fprintf(stderr, "the program said: %s\n", said.c_str());
  }

  // Where the canvas sits on the screen: the window keeps it centred at a
  // whole-number scale.
  struct Placement {
    int x, y, scale;
  };
  Placement placement(const WindowPlace& w) const {
    const int scale = std::max(1, std::min(w.width / screenWidth, w.height / screenHeight));
    return {w.x + (w.width - screenWidth * scale) / 2, w.y + (w.height - screenHeight * scale) / 2, scale};
  }

  // Starts binary on the display and waits for its window.
  bool launch(const char* binary, int& pid, WindowPlace& w) { return launch(std::vector<std::string>{binary}, pid, w); }

  // env adds to the display's: "NAME=value".
  bool launch(const std::vector<std::string>& argv, int& pid, WindowPlace& w, std::vector<std::string> env = {}) {
    env.push_back(display_->env());
    pid = startProcess(argv, dir_.path(), env, dir_.path() + "/out", dir_.path() + "/err");
    const bool found = display_->findWindow("trimaze", w);
    if (!found) ADD_FAILURE() << "no window; the program said: " << readFile(dir_.path() + "/err");
    return found;
  }

  std::unique_ptr<VirtualDisplay> display_;
  TempDir dir_;
};
