// The window title: where the eye is and what it sees, so that a blank
// view says why it is blank.
#pragma once

#include <string>

#include "world/world.h"

// "trimaze: FILE: eye (X, Y) in triangle T", or "... in no triangle:
// nothing to sweep" when ct is -1.
std::string frameTitle(const char* worldFile, Vec2D eye, int ct);
