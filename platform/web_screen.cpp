// The screen as an HTML canvas and the keyboard as the page's key events,
// for the browser build. The page (web/page.js) hands the module its
// canvas and a queue of characters; everything else is the program as is.
#include <emscripten.h>

#include <cstdio>
#include <vector>

#include "platform/canvas.h"
#include "platform/keyqueue.h"
#include "platform/shown_canvas.h"
#include "platform/title.h"
#include "platform/web_wait.h"

namespace {

KeyQueue keys;
unsigned long shownChanges = ~0UL;
constexpr int idleWaitMs = 250; // longest kbhit waits for a key; a key ends the wait at once

// Puts columns [x0, x1) of rows [y0, y1) of the palette indices on the
// page's canvas, and tells the page a frame is there (even when nothing in
// it changed).
EM_JS(void, webPresent,
      (const std::uint8_t* pixels, const std::uint32_t* colors, int width, int height, int x0, int y0, int x1, int y1),
      {
        const canvas = Module['canvas'];
        if (!canvas || Module['stopped']) return;
        const context = canvas.getContext('2d');
        if (!Module['image'] || Module['image'].width != width || Module['image'].height != height)
          Module['image'] = context.createImageData(width, height);
        const image = Module['image'];
        // One 32-bit word a pixel through a 16-entry table, in the byte order of
        // the image's RGBA bytes on this (little-endian) machine.
        const words = new Uint32Array(image.data.buffer);
        const table = new Uint32Array(16);
        for (let k = 0; k < 16; k++) {
          const c = HEAPU32[(colors >> 2) + k];
          table[k] = (0xff000000 | ((c & 255) << 16) | (c & 0xff00) | ((c >> 16) & 255)) >>> 0;
        }
        const indices = HEAPU8.subarray(pixels, pixels + width * height);
        for (let y = y0; y < y1; y++)
          for (let x = x0, k = y * width + x0; x < x1; x++, k++) words[k] = table[indices[k] & 15];
        if (x1 > x0 && y1 > y0) context.putImageData(image, 0, 0, x0, y0, x1 - x0, y1 - y0);
        if (Module['onFrame']) Module['onFrame']();
      });

// The next character the page queued, or -1; -2 once the page has started
// another run in this one's place.
EM_JS(int, webNextKey, (), {
  if (Module['stopped']) return -2;
  const queue = Module['keys'];
  return queue && queue.length ? queue.shift() : -1;
});

EM_JS(void, webTitle, (const char* title), {
  if (!Module['stopped']) document.title = UTF8ToString(title);
});

// The first frame whole; after that the one rectangle that holds what
// changed, found in C++ rather than pixel by pixel in JavaScript.
void presentChanges() {
  static bool shownOnce = false;
  CanvasRect part{0, 0, 0, 0};
  if (!shownOnce) {
    part = {0, 0, screenWidth, screenHeight};
    markCanvasShown();
    shownOnce = true;
  } else if (const std::vector<CanvasRect> parts = changedParts(1, screenHeight, screenWidth); !parts.empty()) {
    part = parts[0];
  }
  webPresent(&canvas[0][0], palette, screenWidth, screenHeight, part.x0, part.y0, part.x1, part.y1);
}

void takeWaitingKeys() {
  int c = 0;
  while ((c = webNextKey()) >= 0) pushKey(keys, c);
  if (c == -2) emscripten_force_exit(0); // replaced: end quietly
}

} // namespace

void initgraph(int* driver, int* mode, const char* path) {
  (void)path;
  resetCanvas();
  *driver = 9;
  *mode = 2;
}

void setScreenTitle(const char* caption) { webTitle(caption); }

int kbhit() {
  // The program polls between frames, so the frame is complete now.
  if (canvasChanges != shownChanges) {
    presentChanges();
    shownChanges = canvasChanges;
  }
  takeWaitingKeys();
  if (keyWaiting(keys)) return 1;
  // Give the browser its turn: it paints, and delivers keys meanwhile.
  waitForPage("keys", idleWaitMs);
  takeWaitingKeys();
  return keyWaiting(keys);
}

int getch() {
  while (!keyWaiting(keys)) {
    waitForPage("keys", idleWaitMs);
    takeWaitingKeys();
  }
  return popKey(keys);
}
