// The screen as an HTML canvas and the keyboard as the page's key events,
// for the browser build. The page (web/page.js) hands the module its
// canvas and a queue of characters; everything else is the program as is.
#include <emscripten.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "canvas/canvas.h"
#include "canvas/shown_canvas.h"
#include "platform/keyqueue.h"
#include "platform/title.h"
#include "platform/web/web_wait.h"

namespace {

KeyQueue keys;
unsigned long shownChanges = ~0UL;
constexpr int idleWaitMs = 250; // longest kbhit waits for a key; a key ends the wait at once

// Puts the parts of the palette indices named by `parts` (count rectangles
// of four ints: x0, y0, x1, y1) on the page's canvas, and tells the page a
// frame is there (even when nothing in it changed).
EM_JS(void, webPresent,
      (const std::uint8_t* pixels, const std::uint32_t* colors, int width, int height, const int* parts, int count), {
        const canvas = Module['canvas'];
        if (!canvas || Module['stopped']) return;
        const context = canvas.getContext('2d');
        if (!Module['image']) {
          Module['image'] = context.createImageData(width, height);
          Module['words'] = new Uint32Array(Module['image'].data.buffer);
          // One 32-bit word a pixel through a 16-entry table, in the byte order
          // of the image's RGBA bytes on this (little-endian) machine.
          const table = new Uint32Array(16);
          for (let k = 0; k < 16; k++) {
            const c = HEAPU32[(colors >> 2) + k];
            table[k] = (0xff000000 | ((c & 255) << 16) | (c & 0xff00) | ((c >> 16) & 255)) >>> 0;
          }
          Module['table'] = table;
        }
        const image = Module['image'], words = Module['words'], table = Module['table'];
        const indices = HEAPU8.subarray(pixels, pixels + width * height);
        for (let p = 0; p < count; p++) {
          const x0 = HEAP32[(parts >> 2) + 4 * p], y0 = HEAP32[(parts >> 2) + 4 * p + 1];
          const x1 = HEAP32[(parts >> 2) + 4 * p + 2], y1 = HEAP32[(parts >> 2) + 4 * p + 3];
          for (let y = y0; y < y1; y++)
            for (let x = x0, k = y * width + x0; x < x1; x++, k++) words[k] = table[indices[k] & 15];
          context.putImageData(image, 0, 0, x0, y0, x1 - x0, y1 - y0);
        }
        if (Module['onFrame']) Module['onFrame']();
      });

// The next character the page queued, or -1; -2 once the page has started
// another run in this one's place.
EM_JS(int, webNextKey, (), {
  if (Module['stopped']) return -2;
  const queue = Module['keys'];
  return queue && queue.length ? queue.shift() : -1;
});

// Setting the document's title costs a quarter of a millisecond in
// Chromium: it is done after the frame, once the browser has had its turn,
// and only the latest title of a burst of frames is set.
EM_JS(void, webTitle, (const char* title), {
  if (Module['stopped']) return;
  Module['title'] = UTF8ToString(title);
  if (Module['titleWaiting']) return;
  Module['titleWaiting'] = true;
  setTimeout(
      function() {
        Module['titleWaiting'] = false;
        if (!Module['stopped']) document.title = Module['title'];
      },
      0);
});

// The title to set once the frame it names is on the canvas: the page's
// title is not on the way from a key to its pixels.
std::optional<std::string> pendingTitle;

// The first frame whole; after that only the bands that changed, as the
// desktop window sends them, found in C++ where the canvas recorded
// drawing rather than pixel by pixel in JavaScript.
void presentChanges() {
  static bool shownOnce = false;
  std::vector<CanvasRect> parts;
  if (!shownOnce) {
    parts.push_back({0, 0, screenWidth, screenHeight});
    markCanvasShown();
    shownOnce = true;
  } else {
    parts = changedParts(128, 8, 32);
  }
  static_assert(sizeof(CanvasRect) == 4 * sizeof(int));
  webPresent(&canvas[0][0], palette, screenWidth, screenHeight, parts.empty() ? nullptr : &parts[0].x0,
             static_cast<int>(parts.size()));
  if (pendingTitle) webTitle(pendingTitle->c_str());
  pendingTitle.reset();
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

void setScreenTitle(const char* caption) { pendingTitle = caption; }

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
