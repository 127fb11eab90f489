// The keyboard commands: keypad digits move the eye, "q" quits.
#pragma once

#include "world/world.h"

constexpr float step = 2.0f; // world units per key

// Reads at most one waiting key and acts on it; never waits. Returns 0 when
// no key was waiting, 1 when one was handled. Does not return after "q".
int navigation(Vec2D& eye);
