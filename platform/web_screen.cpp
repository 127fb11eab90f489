// The screen as an HTML canvas and the keyboard as the page's key events,
// for the browser build. The page (web/page.js) hands the module its
// canvas and a queue of characters; everything else is the program as is.
#include <emscripten.h>

#include <cstdio>

#include "platform/canvas.h"
#include "platform/keyqueue.h"
#include "platform/title.h"

namespace {

KeyQueue keys;
unsigned long shownChanges = ~0UL;
constexpr int idleWaitMs = 10; // how long kbhit gives the browser when idle

// Puts the palette indices on the page's canvas.
EM_JS(void, webPresent, (const std::uint8_t* pixels, const std::uint32_t* colors, int width, int height), {
  const canvas = Module['canvas'];
  if (!canvas || Module['stopped']) return;
  const context = canvas.getContext('2d');
  const image = context.createImageData(width, height);
  const rgba = image.data;
  for (let k = 0; k < width * height; k++) {
    const c = HEAPU32[(colors >> 2) + HEAPU8[pixels + k]];
    rgba[4 * k] = (c >> 16) & 255;
    rgba[4 * k + 1] = (c >> 8) & 255;
    rgba[4 * k + 2] = c & 255;
    rgba[4 * k + 3] = 255;
  }
  context.putImageData(image, 0, 0);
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

void setScreenTitle(const char* title) { webTitle(title); }

int kbhit() {
  // The program polls between frames, so the frame is complete now.
  if (canvasChanges != shownChanges) {
    webPresent(&canvas[0][0], palette, screenWidth, screenHeight);
    shownChanges = canvasChanges;
  }
  takeWaitingKeys();
  if (keyWaiting(keys)) return 1;
  // Give the browser its turn: it paints, and delivers keys meanwhile.
  emscripten_sleep(idleWaitMs);
  takeWaitingKeys();
  return keyWaiting(keys);
}

int getch() {
  while (!keyWaiting(keys)) {
    emscripten_sleep(idleWaitMs);
    takeWaitingKeys();
  }
  return popKey(keys);
}
