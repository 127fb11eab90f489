// Whether SDL can give a window anyone can see, for every SDL screen.
#pragma once

// Before SDL_Init: why no window can open (no display named at all), or null.
const char* missingDisplay();

// Starts SDL's video as every screen here wants it: no OpenGL behind the
// window surface unless the user asks, and the display's refusals heard
// from the start. Gives why it cannot start, or null.
const char* startVideo();

// After SDL_Init: the largest whole-number scale, at least 1, at which a
// picture of width x height fits the first display's usable area.
int fittingScale(int width, int height);

// After SDL_Init: why the driver SDL chose shows nothing (it fell back to an
// invisible one the user did not ask for), or "".
const char* invisibleDriver();
