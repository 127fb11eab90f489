// Pixel checks on the canvas that say which pixel, what it held and what
// was expected, and save the frame as a PNG when one fails.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "canvas/canvas.h"

// The colour at (x, y), or -1 off the canvas.
int pixelAt(int x, int y);

// Checks one pixel; returns whether it matched.
::testing::AssertionResult pixelIs(int x, int y, int expected);

// Saves the canvas beside the test binary as NAME.png and says where.
std::string saveCanvas(const std::string& name);

// The 12 pixels a circle of radius 2 around (cx, cy) covers.
std::vector<std::pair<int, int>> circlePixels(int cx, int cy);

// Expects every pixel in the list to hold color; on failure saves the canvas.
void expectPixels(const std::vector<std::pair<int, int>>& pixels, int color, const std::string& what);
