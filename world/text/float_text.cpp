/*
 * Tries %g at rising precision until strtof gives x back, so 0.1f prints as 0.1.
 */
#include "world/text/float_text.h"

#include <cstdio>
#include <cstdlib>

std::string floatText(float x) {
  char text[32] = "";
  for (int digits = 6; digits <= 9; digits++) {
    std::snprintf(text, sizeof text, "%.*g", digits, double(x));
    if (std::strtof(text, nullptr) == x) break;
  }
  return text;
}
