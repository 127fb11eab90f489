// Numbers and points as the explorer says them to a person: at most two
// decimals, no trailing zeros.
#pragma once

#include <string>

#include "world/world.h"

// "12.5", "-3", "0" (never "-0").
std::string shortNumber(double value);

// "(12, 40)".
std::string pointText(Vec2D p);
