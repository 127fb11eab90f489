#include "app/title.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The shortest %g text that reads back as the same float (the browser's
// standard library has no float to_chars).
std::string floatText(float x) {
  char buffer[32];
  for (int digits = 1; digits <= 9; digits++) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(x));
    if (std::strtof(buffer, nullptr) == x) break;
  }
  return buffer;
}

} // namespace

std::string frameTitle(const char* worldFile, Vec2D eye, int ct) {
  const std::string where =
      "trimaze: " + std::string(worldFile) + ": eye (" + floatText(eye.x) + ", " + floatText(eye.y) + ") in ";
  return where + (ct >= 0 ? "triangle " + std::to_string(ct) : "no triangle: nothing to sweep");
}
