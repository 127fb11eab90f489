// The screen as an HTML canvas and the keyboard as the page's key events,
// for the browser build. The page (web/page.js) hands the module its
// canvas and a queue of characters; everything else is the program as is.
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "canvas/canvas.h"
#include "canvas/shown_canvas.h"
#include "platform/key_turns.h"
#include "platform/keyqueue.h"
#include "platform/web/rgba_row.h"
#include "platform/web/web_title.h"

namespace {

KeyQueue keys;
unsigned long shownChanges = ~0UL;

// Puts the parts of the page's image named by `parts` (count rectangles of
// four ints: x0, y0, x1, y1) on the page's canvas, and tells the page a
// frame is there (even when nothing in it changed). The image is the RGBA
// words at `rgba` in the module's memory, width x height, seen through a
// view that is made again whenever the memory grows (the old view is then
// detached).
EM_JS(void, webPresent, (const std::uint32_t* rgba, int width, int height, const int* parts, int count), {
  const canvas = Module['canvas'];
  if (!canvas || Module['stopped']) return;
  if (!Module['image'] || Module['imageBuffer'] != HEAPU8.buffer) {
    Module['image'] = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
    Module['imageBuffer'] = HEAPU8.buffer;
    Module['context'] = canvas.getContext('2d');
  }
  const image = Module['image'], context = Module['context'];
  for (let p = 0, at = parts >> 2; p < count; p++, at += 4) {
    const x0 = HEAP32[at], y0 = HEAP32[at + 1];
    context.putImageData(image, 0, 0, x0, y0, HEAP32[at + 2] - x0, HEAP32[at + 3] - y0);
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

// The canvas as the page's RGBA bytes, one little-endian word a pixel.
std::uint32_t pageImage[screenHeight][screenWidth];

// The palette indices of `part` as their RGBA words.
void convert(const CanvasRect& part) {
  static const RgbaTables tables = rgbaTables(palette);
  for (int y = part.y0; y < part.y1; y++)
    rgbaRow(&canvas[y][part.x0], &pageImage[y][part.x0], part.x1 - part.x0, tables, palette);
}

long area(const CanvasRect& r) { return static_cast<long>(r.x1 - r.x0) * (r.y1 - r.y0); }

CanvasRect around(const CanvasRect& a, const CanvasRect& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Chromium takes about as long to start putting a rectangle on a canvas as
// to put 3000 more pixels, and the image holds every pixel as shown, changed
// or not: each part is put together with one of the few put before it (the
// parts come band by band) whenever their bounding box adds few pixels.
constexpr long joinedPixelsAtMost = 2048;
constexpr std::size_t joinAmongLast = 16;

void joinNearby(std::vector<CanvasRect>& parts) {
  std::size_t kept = 0;
  for (const CanvasRect& part : parts) {
    std::size_t into = kept;
    for (std::size_t k = kept; k-- > (kept > joinAmongLast ? kept - joinAmongLast : 0);) {
      if (area(around(parts[k], part)) - area(parts[k]) - area(part) <= joinedPixelsAtMost) {
        into = k;
        break;
      }
    }
    if (into < kept) {
      parts[into] = around(parts[into], part);
    } else {
      parts[kept++] = part;
    }
  }
  parts.resize(kept);
}

// The first frame whole; after that only the bands that changed, as the
// desktop window sends them, found in C++ where the canvas recorded
// drawing, and converted here, so that the page only puts them on its canvas.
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
  for (const CanvasRect& part : parts) convert(part);
  joinNearby(parts); // after converting: what it adds was converted when it last changed
  static_assert(sizeof(CanvasRect) == 4 * sizeof(int));
  webPresent(&pageImage[0][0], screenWidth, screenHeight, parts.empty() ? nullptr : &parts[0].x0,
             static_cast<int>(parts.size()));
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

int kbhit() {
  // The program polls between frames, so the frame is complete now.
  if (canvasChanges != shownChanges) {
    presentChanges();
    shownChanges = canvasChanges;
    pageFrameShown();
  }
  takeWaitingKeys();
  return keyWaiting(keys);
}

// Nothing can arrive while the program runs, so this cannot wait: it is
// only called once kbhit() found a key (navigation does so, as
// takeKeysInTurns asks); otherwise 0, which only redraws.
int getch() { return keyWaiting(keys) ? popKey(keys) : 0; }

namespace {

void (*keyTurn)() = nullptr;

// Keys arrive at the page's wake(), which the page calls after queueing
// them. A turn may end the program ("q"); the runtime only lets it while
// nothing else keeps it alive, so that hold is let go for the turn and taken
// again after. An exit ends the turn there, and is not the page's handler's
// exception.
// clang-format off
EM_JS(void, webTakeKeysInTurns, (), {
  Module['wake'] = function() {
    if (Module['stopped'] || ABORT) return;
    runtimeKeepaliveCounter--;
    try {
      _webKeysArrived();
    } catch (error) {
      if (error instanceof ExitStatus) return;
      throw error;
    }
    runtimeKeepaliveCounter++;
  };
});
// clang-format on

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void webKeysArrived() { keyTurn(); }

void takeKeysInTurns(void (*turn)()) {
  keyTurn = turn;
  webTakeKeysInTurns();
  emscripten_exit_with_live_runtime(); // holds the runtime alive, and goes back to the browser
}
