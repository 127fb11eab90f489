#include "app/title.h"

#include <charconv>

namespace {

// The shortest text that reads back as the same float.
std::string floatText(float x) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
  return std::string(buffer, result.ptr);
}

} // namespace

std::string frameTitle(const char* worldFile, Vec2D eye, int ct) {
  const std::string where = "trimaze: " + std::string(worldFile) + ": eye (" + floatText(eye.x) + ", " +
                            floatText(eye.y) + ") in ";
  return where + (ct >= 0 ? "triangle " + std::to_string(ct) : "no triangle: nothing to sweep");
}
