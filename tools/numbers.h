// Floats as text, for world files and reports.
#pragma once

#include <charconv>
#include <string>

// The shortest text that reads back as the same float.
inline std::string shortestText(float x) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
  return std::string(buffer, result.ptr);
}
