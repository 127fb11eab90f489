// The page's title: where the eye is, in the tab.
#include "platform/web/web_title.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "platform/title.h"

namespace {

// Setting the document's title costs a quarter to most of a millisecond
// in Chromium, more than the rest of a key's frame: it is done once the
// browser has had its turn (so after the frame it names is shown), at most
// once every titleGapMs, and the latest title is always the one set in the
// end. Only where the title lies is noted now, and it is read from memory
// when it is set. A null title notes nothing: the timer then asks the
// program for the latest frame's title (webNameLatestFrame) just before it
// sets it, and that call, made while the timer is still pending, only
// notes where it lies.
// clang-format off
EM_JS(void, webTitle, (const char* title, int titleGapMs), {
  if (Module['stopped']) return;
  if (title) Module['titleAt'] = title;
  if (Module['titleTimer']) return;
  const setAt = Module['titleSetAt'];
  const wait = setAt ? Math.max(0, setAt + titleGapMs - performance.now()) : 0;
  Module['titleTimer'] = setTimeout(
      function() {
        if (!Module['stopped'] && !ABORT) _webNameLatestFrame();
        Module['titleTimer'] = 0;
        Module['titleSetAt'] = performance.now();
        const text = UTF8ToString(Module['titleAt']);
        if (!Module['stopped'] && document.title != text) document.title = text;
      },
      wait);
});
// clang-format on

constexpr int titleGapMs = 1000; // the tab keeps up with a held key, once a second

// The title last given or asked for. The page reads it from here when it
// sets it, so it is told where it is whenever it changes; never destroyed,
// as the page may read it after the program has ended.
std::string& title = *new std::string;

const char* (*titleSource)() = nullptr;

void noteTitle(const char* caption) {
  if (title == caption) return; // a frame that moved nothing names the same place
  title = caption;
  webTitle(title.c_str(), titleGapMs);
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void webNameLatestFrame() {
  if (titleSource) noteTitle(titleSource());
}

void setScreenTitle(const char* caption) { noteTitle(caption); }

void takeScreenTitleFrom(const char* (*caption)()) {
  titleSource = caption;
  // As the program ends, the frame it showed last is named once more, so
  // that the title set in the end is that frame's.
  std::atexit([] { webNameLatestFrame(); });
}

void pageFrameShown() {
  if (titleSource) webTitle(nullptr, titleGapMs);
}
