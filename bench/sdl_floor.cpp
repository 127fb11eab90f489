// The floor under trimaze's window: a program that does nothing but what
// any SDL program must to show a change. It starts SDL as trimaze does and
// opens the same window (640 x 480 at the largest whole-number scale), and
// on 6 or 4 moves one white pixel where frame_latency looks for the eye,
// sending only the two pixels that changed. Measured by the same probe in
// the same run, its start and key-to-frame times are what SDL and the X
// server cost before trimaze draws a thing.
// Usage: sdl_floor   (DISPLAY names the display; q or the close button ends it)
#include <SDL.h>

#include <cstdio>

#include "canvas/canvas.h"
#include "platform/sdl/sdl_video.h"

namespace {

constexpr int eyeX = 75, eyeY = 275, step = 10; // where trimaze's eye starts, and a key's move in pixels

// The probe looks at the top pixel of the eye's circle, two rows above it.
SDL_Rect probePixel(int x, int scale) { return {x * scale, (eyeY - 2) * scale, scale, scale}; }

} // namespace

int main() {
  if (const char* failed = startVideo()) {
    std::fprintf(stderr, "sdl_floor: %s\n", failed);
    return 1;
  }
  const int scale = fittingScale(screenWidth, screenHeight);
  SDL_Window* window = SDL_CreateWindow("trimaze floor: SDL alone", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        screenWidth * scale, screenHeight * scale, 0);
  SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!surface) {
    std::fprintf(stderr, "sdl_floor: %s\n", SDL_GetError());
    return 1;
  }
  const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0), white = SDL_MapRGB(surface->format, 255, 255, 255);
  int x = eyeX;
  SDL_FillRect(surface, nullptr, black);
  SDL_Rect shown = probePixel(x, scale);
  SDL_FillRect(surface, &shown, white);
  SDL_UpdateWindowSurface(window);
  for (SDL_Event e; SDL_WaitEvent(&e);) {
    if (e.type == SDL_QUIT || (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_q)) break;
    if (e.type != SDL_KEYDOWN || (e.key.keysym.sym != SDLK_6 && e.key.keysym.sym != SDLK_4)) continue;
    x = e.key.keysym.sym == SDLK_6 ? eyeX + step : eyeX;
    SDL_Rect changed[2] = {shown, probePixel(x, scale)};
    SDL_FillRect(surface, &changed[0], black);
    SDL_FillRect(surface, &changed[1], white);
    SDL_UpdateWindowSurfaceRects(window, changed, 2);
    shown = changed[1];
  }
  SDL_Quit();
  return 0;
}
