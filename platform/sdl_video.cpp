#include "platform/sdl_video.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

bool isSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

const char* const noDisplay = "no display found (run it in a desktop session, or under xvfb-run)";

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
