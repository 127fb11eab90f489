/*
 * Joins file name, eye position and triangle into one line; any negative ct, not just -1, reads as
 * no triangle.
 */
#include "app/title.h"

#include "app/shortest_g_text.h"

std::string frameTitle(const char* worldFile, Vec2D eye, int ct) {
  const std::string where =
      "trimaze: " + std::string(worldFile) + ": eye (" + shortestGText(eye.x) + ", " + shortestGText(eye.y) + ") in ";
  return where + (ct >= 0 ? "triangle " + std::to_string(ct) : "no triangle: nothing to sweep");
}
