// Whether SDL can give a window anyone can see, for every SDL screen.
#pragma once

#include <SDL.h>

// Before SDL_Init: why no window can open (no display named at all), or null.
const char* missingDisplay();

// Starts SDL's video as every screen here wants it: on X11 no OpenGL behind
// the window surface unless the user asks, elsewhere whatever shows the
// surface, and the display's refusals heard from the start. Gives why it
// cannot start, or null.
const char* startVideo();

// A resizable window of w x h, centred, made as the presentation chosen by
// startVideo wants it; null, with SDL's error, when none can be made.
SDL_Window* openWindow(const char* title, int w, int h);

// The window's surface, or the program ends with status 1 and one line
// naming why no way to show pixels exists: never a silent blank window.
SDL_Surface* windowSurface(SDL_Window* window, const char* programName);

// After SDL_Init: the largest whole-number scale, at least 1, at which a
// picture of width x height fits the first display's usable area.
int fittingScale(int width, int height);

// After SDL_Init: why the driver SDL chose shows nothing (it fell back to an
// invisible one the user did not ask for), or "".
const char* invisibleDriver();

// The window may grow to the display's size and no further (but never below
// minW x minH): its surface costs 4 bytes a pixel, and another program may
// ask for any size at all. false, with the window asked to shrink back,
// when it is larger; present again when the smaller size arrives.
bool windowWithinDisplay(SDL_Window* window, int minW, int minH);
