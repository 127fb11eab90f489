// The straightforward line the canvas drew before it clipped first: every
// step of Bresenham's walk, each pixel checked against the canvas. Kept as
// the oracle that the clipped line must match byte for byte.
#pragma once

#include <cstdint>

#include "platform/graphics.h"

void referenceLine(std::uint8_t (&pixels)[screenHeight][screenWidth], int x1, int y1, int x2, int y2,
                   std::uint8_t color);
