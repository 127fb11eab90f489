// Floats as text, for world files and reports.
#pragma once

#include <charconv>
#include <string>

#include "world/text/float_text.h"

// The shortest text that reads back as the same float.
inline std::string shortestText(float x) {
#ifdef __EMSCRIPTEN__
  return floatText(x); // its C++ library has no float to_chars
#else
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
  return std::string(buffer, result.ptr);
#endif
}
