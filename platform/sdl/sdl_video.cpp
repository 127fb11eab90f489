#include "platform/sdl/sdl_video.h"

#include <SDL.h>

#include "platform/sdl/sdl_lost_display.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool isSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

const char* const noDisplay = "no display found (run it in a desktop session, or under xvfb-run)";

// Every screen here reads single keys and composes no characters, yet when
// SDL opens its input method the X library parses the locale's table of
// thousands of compose sequences: 20 ms or more, a third of the start. An
// empty table is named instead, unless the user has named one.
void skipComposeTable() {
#ifdef __unix__
  setenv("XCOMPOSEFILE", "/dev/null", 0);
#endif
}

} // namespace

const char* missingDisplay() {
  // With no display named at all there is nothing to open; asking SDL anyway
  // only adds the complaints of the drivers it tries.
#ifdef __linux__
  if (isSet("SDL_VIDEODRIVER") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY")) return nullptr;
  return noDisplay;
#else
  return nullptr;
#endif
}

// Decided once the driver is known and before any window has a surface:
// SDL looks at the hint once, at the first surface, and keeps what it
// found. X11 gives a window a framebuffer of its own (shared memory, no
// OpenGL), exact, the fastest measured and far lighter (16 MB resident
// instead of 117 MB). Other drivers, Wayland's above all, have none; there
// SDL's texture path shows the same surface through a renderer. A user's
// setting wins.
void choosePresentation() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::strcmp(driver, "x11") == 0)
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
}

const char* startVideo() {
  if (const char* missing = missingDisplay()) return missing;
  skipComposeTable();
  hearRefusedRequestsToTheEnd();
  // A display that closes the connection (another program killed it) would
  // otherwise end the process by SIGPIPE at its next request, silently; the
  // failed write instead reaches the handler that says the screen was lost.
  std::signal(SIGPIPE, SIG_IGN);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return SDL_GetError();
  choosePresentation();
  return nullptr;
}

// Whether SDL will show the window's surface through a renderer: unless
// the hint (ours on X11, or the user's) keeps it to the driver's own
// framebuffer.
bool throughRenderer() {
  const char* hint = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  return !hint ||
         (std::strcmp(hint, "0") != 0 && SDL_strcasecmp(hint, "false") != 0 && SDL_strcasecmp(hint, "software") != 0);
}

SDL_Window* openWindow(const char* title, int w, int h) {
  // A window that a renderer will show is made for OpenGL from the start:
  // otherwise SDL makes it anew at its first surface, and the desktop sees
  // one window vanish and another appear. Without OpenGL, a plain one.
  if (throughRenderer())
    if (SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_OPENGL))
      return window;
  return SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_RESIZABLE);
}

SDL_Surface* windowSurface(SDL_Window* window, const char* programName) {
  if (SDL_Surface* surface = SDL_GetWindowSurface(window)) return surface;
  std::fprintf(stderr, "%s: cannot show the window's pixels: %s\n", programName, SDL_GetError());
  std::exit(1);
}

int fittingScale(int width, int height) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return SDL_max(1, SDL_min(usable.w / width, usable.h / height));
}

const char* invisibleDriver() {
  // A screen nobody can see or type into is no screen, unless asked for.
  if (isSet("SDL_VIDEODRIVER")) return "";
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0)) return "";
  if (!isSet("DISPLAY")) return noDisplay;
  // A display was named but could not be reached: say which.
  static std::string reason;
  reason = std::string("cannot connect to the display \"") + std::getenv("DISPLAY") +
           "\" (run it in a desktop session, or under xvfb-run)";
  return reason.c_str();
}

bool windowWithinDisplay(SDL_Window* window, int minW, int minH) {
  SDL_Rect display;
  if (SDL_GetDisplayBounds(SDL_max(0, SDL_GetWindowDisplayIndex(window)), &display) != 0) return true;
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  const int boundW = SDL_max(display.w, minW), boundH = SDL_max(display.h, minH);
  if (w <= boundW && h <= boundH) return true;
  SDL_SetWindowSize(window, SDL_min(w, boundW), SDL_min(h, boundH));
  return false;
}
