// Whether SDL can give a window anyone can see, for every SDL screen.
#pragma once

// Before SDL_Init: why no window can open (no display named at all), or null.
const char* missingDisplay();

// After SDL_Init: why the driver SDL chose shows nothing (it fell back to an
// invisible one the user did not ask for), or "".
const char* invisibleDriver();
