// trimaze's window with nothing left but the presenting: the frames of the
// eye at its start and one step right (what frame_latency's 6 and 4 ask
// for) are drawn before the window opens, with the rectangles trimaze's
// window sends for each step, and the window only copies those
// rectangles, already in its pixel format, and sends them. Measured by the
// same probe in the same run, it is the part of trimaze's key to frame that
// SDL and the X server take for the same rectangles; the rest is trimaze's.
// It prints how many rectangles and pixels each step sends.
// Usage: present_replay WORLD   (DISPLAY names the display; q ends it)
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "app/frame.h"
#include "app/startup.h"
#include "canvas/canvas.h"
#include "canvas/shown_canvas.h"
#include "platform/sdl/sdl_parts.h"
#include "platform/sdl/sdl_video.h"
#include "view/draw.h"

namespace {

using Pixels = std::vector<std::uint8_t>;

// One step of the eye: the frame it ends on and what the window sends for it.
struct Step {
  Pixels frame;
  std::vector<CanvasRect> parts;
};

Pixels canvasNow() { return Pixels(&canvas[0][0], &canvas[0][0] + sizeof canvas); }

// The frame from `at`, and the parts that change from the frame shown before.
Step stepTo(Vec2D at) {
  eye = at;
  drawFrame();
  Step step;
  step.parts = partsToSend();
  step.frame = canvasNow();
  return step;
}

// A frame in the window's format, scaled and centred as trimaze's window shows it.
SDL_Surface* converted(const Pixels& frame, SDL_Surface* window, const SDL_Rect& target) {
  std::memcpy(canvas, frame.data(), sizeof canvas);
  SDL_Surface* indexed =
      SDL_CreateRGBSurfaceWithFormatFrom(canvas, screenWidth, screenHeight, 8, screenWidth, SDL_PIXELFORMAT_INDEX8);
  SDL_Color colors[16];
  for (int k = 0; k < 16; k++)
    colors[k] = SDL_Color{static_cast<Uint8>(palette[k] >> 16), static_cast<Uint8>(palette[k] >> 8),
                          static_cast<Uint8>(palette[k]), 255};
  SDL_SetPaletteColors(indexed->format->palette, colors, 0, 16);
  SDL_Surface* flat = SDL_CreateRGBSurfaceWithFormat(0, screenWidth, screenHeight, 32, window->format->format);
  SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, window->w, window->h, 32, window->format->format);
  SDL_FillRect(whole, nullptr, SDL_MapRGB(whole->format, 0, 0, 0));
  SDL_BlitSurface(indexed, nullptr, flat, nullptr);
  SDL_Rect to = target;
  SDL_BlitScaled(flat, nullptr, whole, &to);
  SDL_FreeSurface(indexed);
  SDL_FreeSurface(flat);
  return whole;
}

long pixelsOf(const std::vector<SDL_Rect>& rects) {
  long n = 0;
  for (const SDL_Rect& r : rects) n += static_cast<long>(r.w) * r.h;
  return n;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: present_replay WORLD\n");
    return 2;
  }
  if (const int status = startUp(argv[1])) return status;
  graphicsMode(); // the canvas only: the screen here is the scripted one
  const Vec2D start = eye, right(eye.x + 2, eye.y);
  drawFrame();
  markCanvasShown();
  const Step toRight = stepTo(right), toStart = stepTo(start);

  if (const char* failed = startVideo()) {
    std::fprintf(stderr, "present_replay: %s\n", failed);
    return 1;
  }
  const int scale = fittingScale(screenWidth, screenHeight);
  SDL_Window* window = openWindow("trimaze replay: presenting only", screenWidth * scale, screenHeight * scale);
  SDL_Surface* surface = window ? windowSurface(window, "present_replay") : nullptr;
  if (!surface) {
    std::fprintf(stderr, "present_replay: %s\n", SDL_GetError());
    return 1;
  }
  const SDL_Rect target{(surface->w - screenWidth * scale) / 2, (surface->h - screenHeight * scale) / 2,
                        screenWidth * scale, screenHeight * scale};
  SDL_Surface* const frames[2] = {converted(toStart.frame, surface, target), converted(toRight.frame, surface, target)};
  std::vector<SDL_Rect> rects[2]; // sent on the way to each frame
  for (int k = 0; k < 2; k++)
    for (const CanvasRect& p : (k ? toRight : toStart).parts)
      rects[k].push_back(
          {target.x + p.x0 * scale, target.y + p.y0 * scale, (p.x1 - p.x0) * scale, (p.y1 - p.y0) * scale});
  std::printf("a step right sends %zu rectangles, %ld pixels; back, %zu and %ld\n", rects[1].size(), pixelsOf(rects[1]),
              rects[0].size(), pixelsOf(rects[0]));
  std::fflush(stdout);
  SDL_BlitSurface(frames[0], nullptr, surface, nullptr);
  SDL_UpdateWindowSurface(window);
  for (SDL_Event e; SDL_WaitEvent(&e);) {
    if (e.type == SDL_QUIT || (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_q)) break;
    if (e.type != SDL_KEYDOWN || (e.key.keysym.sym != SDLK_6 && e.key.keysym.sym != SDLK_4)) continue;
    const int to = e.key.keysym.sym == SDLK_6 ? 1 : 0;
    for (SDL_Rect r : rects[to]) SDL_BlitSurface(frames[to], &r, surface, &r);
    SDL_UpdateWindowSurfaceRects(window, rects[to].data(), static_cast<int>(rects[to].size()));
  }
  SDL_Quit();
  return 0;
}
