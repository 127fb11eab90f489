// A virtual X display for tests of the real window: started with Xvfb,
// looked at with screenshots, driven with xdotool.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What a test needs on the machine to run a window; empty when all is there.
std::string missingForWindowTests();

struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> rgb; // 0xRRGGBB, row by row
  std::uint32_t at(int x, int y) const { return rgb[static_cast<size_t>(y) * width + x]; }
};

struct WindowPlace {
  unsigned long id = 0;
  int x = 0, y = 0, width = 0, height = 0;
};

class VirtualDisplay {
public:
  VirtualDisplay(); // starts Xvfb on a free display, 1280 x 1024, 24 bits
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  bool ok() const { return !name_.empty(); }
  const std::string& name() const { return name_; } // ":N"
  std::string env() const { return "DISPLAY=" + name_; }

  // Waits up to timeoutSeconds for a mapped window whose title begins so.
  bool findWindow(const std::string& title, WindowPlace& place, int timeoutSeconds = 20) const;
  Screenshot shot() const;
  // The window's title now.
  std::string title(unsigned long id) const;
  // Asks the window to close, as a window manager's close button does.
  void closeWindow(unsigned long id) const;
  // Presses and lets go of each of keys (characters without Shift) in the
  // window that has the focus, as fast as the server takes them; false
  // where the XTest extension is missing (the test then cannot tell a
  // backlog from slow typing).
  bool typeAtOnce(const std::string& keys) const;
  // Runs xdotool with these arguments on this display; its exit status.
  int xdotool(const std::string& args) const;
  // Ends the X server with this signal, as a crash or a logout would.
  void stop(int signal);

private:
  int pid_ = -1;
  std::string name_;
};
