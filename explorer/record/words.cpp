/*
 * Rounds to two decimals and then strips trailing zeros; the point stops the stripping, so 100
 * stays "100", not "1".
 */
#include "explorer/record/words.h"

#include <cstdio>

std::string shortNumber(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string s = text;
  while (s.back() == '0') s.pop_back(); // 12.50 -> 12.5, 12.00 -> 12.
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

std::string pointText(Vec2D p) { return "(" + shortNumber(p.x) + ", " + shortNumber(p.y) + ")"; }
