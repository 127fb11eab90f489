// The screen as an SDL window and the keyboard as SDL key events. The only
// code of the program that knows SDL.
#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "canvas/canvas.h"
#include "canvas/shown_canvas.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_lost_display.h"
#include "platform/sdl/sdl_parts.h"
#include "platform/sdl/sdl_video.h"
#include "platform/title.h"

namespace {

SDL_Window* window = nullptr;
SDL_Surface* indexed = nullptr; // the canvas seen by SDL, sharing its pixels
SDL_Surface* colored = nullptr; // the canvas in the window's pixel format
KeyQueue keys;
std::optional<std::string> pendingTitle; // the caption to set once the frame it names is shown
unsigned long shownChanges = ~0UL;
constexpr Uint32 idleWaitMs = 250; // longest a kbhit sleeps: any event, a signal included, ends the wait at once

[[noreturn]] void noScreen(const char* reason) {
  std::fprintf(stderr, "trimaze: cannot open the graphics screen: %s\n", reason);
  std::exit(1);
}

// The palette in the window surface's own pixel format.
void mapPalette(const SDL_PixelFormat* format, Uint32 (&mapped)[16]) {
  for (int k = 0; k < 16; k++)
    mapped[k] = SDL_MapRGB(format, static_cast<Uint8>(palette[k] >> 16), static_cast<Uint8>(palette[k] >> 8),
                           static_cast<Uint8>(palette[k]));
}

// Canvas rows y0 .. y1 - 1, columns x0 .. x1 - 1, as palette indices
// straight into a 32-bit surface at a whole-number scale: each canvas row
// is widened once, then copied to the rows below it.
void convertInto(SDL_Surface* surface, const SDL_Rect& target, int scale, const Uint32 (&mapped)[16],
                 const CanvasRect& part) {
  auto* base = static_cast<Uint8*>(surface->pixels) + target.y * surface->pitch + (target.x + part.x0 * scale) * 4;
  const int width = part.x1 - part.x0;
  for (int y = part.y0; y < part.y1; y++) {
    auto* row = reinterpret_cast<Uint32*>(base + static_cast<ptrdiff_t>(y) * scale * surface->pitch);
    const std::uint8_t* from = canvas[y] + part.x0;
    if (scale == 1)
      for (int x = 0; x < width; x++) row[x] = mapped[from[x] & 15];
    else if (scale == 2)
      // The usual scale: both copies of a pixel in one store.
      for (int x = 0; x < width; x++) {
        const std::uint64_t pair = mapped[from[x] & 15] * 0x100000001ULL;
        std::memcpy(row + x * 2, &pair, sizeof pair);
      }
    else
      for (int x = 0; x < width; x++)
        for (int k = 0; k < scale; k++) row[x * scale + k] = mapped[from[x] & 15];
    for (int k = 1; k < scale; k++)
      std::memcpy(reinterpret_cast<Uint8*>(row) + static_cast<ptrdiff_t>(k) * surface->pitch, row,
                  static_cast<size_t>(width) * scale * 4);
  }
}

// The window surface as last presented to: its bars and its palette are
// made anew only when it changes.
struct Presented {
  SDL_Surface* surface = nullptr;
  int w = 0, h = 0;
  Uint32 mapped[16] = {};
};
Presented presented;

// Copies the canvas to the window at the largest whole-number scale that
// fits it, centred between black bars; everything when the window asks for
// all of itself again (it was uncovered or resized).
void present(bool everything = false) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  // A new size is checked against the display; a larger one is presented
  // again when the smaller size arrives.
  if ((w != presented.w || h != presented.h) && !windowWithinDisplay(window, screenWidth, screenHeight)) return;
  SDL_Surface* surface = windowSurface(window, "trimaze"); // renewed on every resize
  const int scale = SDL_max(1, SDL_min(surface->w / screenWidth, surface->h / screenHeight));
  SDL_Rect target{(surface->w - screenWidth * scale) / 2, (surface->h - screenHeight * scale) / 2, screenWidth * scale,
                  screenHeight * scale};
  const bool newSurface = surface != presented.surface || surface->w != presented.w || surface->h != presented.h;
  if (newSurface) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    mapPalette(surface->format, presented.mapped);
    presented.surface = surface, presented.w = surface->w, presented.h = surface->h;
  }
  if (surface->format->BytesPerPixel == 4 && target.x >= 0 && target.y >= 0) {
    const CanvasRect whole{0, 0, screenWidth, screenHeight};
    if (newSurface) markCanvasShown();
    // Only what changed (sdl_parts.h).
    const std::vector<CanvasRect> parts = newSurface ? std::vector<CanvasRect>{whole} : partsToSend();
    std::vector<SDL_Rect> rects;
    for (const CanvasRect& part : parts) {
      convertInto(surface, target, scale, presented.mapped, part);
      rects.push_back({target.x + part.x0 * scale, target.y + part.y0 * scale, (part.x1 - part.x0) * scale,
                       (part.y1 - part.y0) * scale});
    }
    if (newSurface || everything)
      SDL_UpdateWindowSurface(window);
    else if (!rects.empty())
      SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size()));
  } else {
    // Any other format: SDL converts, at 1x, then scales.
    if (!colored || colored->format->format != surface->format->format) {
      SDL_FreeSurface(colored);
      colored = SDL_CreateRGBSurfaceWithFormat(0, screenWidth, screenHeight, 32, surface->format->format);
      if (!colored) return;
    }
    SDL_BlitSurface(indexed, nullptr, colored, nullptr);
    SDL_BlitScaled(colored, nullptr, surface, &target);
    SDL_UpdateWindowSurface(window);
  }
  shownChanges = canvasChanges;
}

SDL_Surface* canvasSurface() {
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(canvas, screenWidth, screenHeight, 8, screenWidth, SDL_PIXELFORMAT_INDEX8);
  if (!s) noScreen(SDL_GetError());
  SDL_Color colors[16];
  for (int k = 0; k < 16; k++)
    colors[k] = SDL_Color{static_cast<Uint8>(palette[k] >> 16), static_cast<Uint8>(palette[k] >> 8),
                          static_cast<Uint8>(palette[k]), 255};
  SDL_SetPaletteColors(s->format->palette, colors, 0, 16);
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
  return s;
}

int textFollows() {
  SDL_Event next;
  return SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 && next.type == SDL_TEXTINPUT;
}

[[noreturn]] void closeScreen() {
  std::fflush(stdout);
  std::exit(0); // closing the window ends the program as "q" does
}

void handle(const SDL_Event& e) {
  if (e.type == SDL_QUIT) closeScreen();
  checkLostDisplay(e);
  if (e.type == SDL_WINDOWEVENT) {
    if (e.window.event == SDL_WINDOWEVENT_CLOSE) closeScreen();
    if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) present(true);
    return;
  }
  translateEvent(e, textFollows(), keys);
}

void showPendingTitle() {
  if (!pendingTitle || !window) return;
  SDL_SetWindowTitle(window, pendingTitle->c_str());
  pendingTitle.reset();
}

void drainEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
}

} // namespace

void initgraph(int* driver, int* mode, const char* path) {
  (void)path; // there are no driver files to look for
  if (const char* failed = startVideo()) noScreen(failed);
  std::atexit(SDL_Quit);
  if (const char* invisible = invisibleDriver(); *invisible) noScreen(invisible);
  const int scale = fittingScale(screenWidth, screenHeight);
  window = openWindow("trimaze", screenWidth * scale, screenHeight * scale);
  if (!window) noScreen(SDL_GetError());
  // The surface first: a driver that shows it through a renderer may make
  // the window anew for it, and the window to watch is the one that stays.
  windowSurface(window, "trimaze");
  watchForLostDisplay(window, "trimaze");
  resetCanvas();
  indexed = canvasSurface();
  *driver = 9; // what detection found: a VGA-class adapter
  *mode = 2;   // in its 640 x 480, 16-colour mode
}

void setScreenTitle(const char* caption) {
  // Kept until the frame it names is on the screen: the window manager's
  // properties are not on the way from a key to its frame.
  pendingTitle = caption;
}

int kbhit() {
  // The program polls between frames, so the frame is complete now.
  if (canvasChanges != shownChanges) present();
  showPendingTitle();
  // Events are looked at on every poll, keys waiting or not, so that a
  // close request or a signal behind a queue of keys ends the program now.
  drainEvents();
  if (keyWaiting(keys)) return 1;
  SDL_Event e;
  // Sleep until an event comes or a little while has passed, so the poll
  // does not burn a core.
  if (SDL_WaitEventTimeout(&e, idleWaitMs)) {
    handle(e);
    drainEvents();
  }
  return keyWaiting(keys);
}

int getch() {
  showPendingTitle();
  while (!keyWaiting(keys)) {
    SDL_Event e;
    if (SDL_WaitEvent(&e)) handle(e);
  }
  return popKey(keys);
}
