#include "platform/web/web_wait.h"

#include <emscripten.h>

namespace {

// Written without arrow functions, which C++ tokenising (and formatting)
// would turn into "= >". The queue's name is read from memory once. The
// sleep is Asyncify's own, without a promise: the wake only queues the
// program's rewind as a microtask, so that it runs just after the page's
// handler that woke it and never inside it (an exit then ends there, and
// is not the handler's exception).
// clang-format off
EM_JS(void, webWaitForQueue, (const char* queue, int ms), {
  return Asyncify.handleSleep(function(wakeUp) {
    const names = Module['queueNames'] || (Module['queueNames'] = {});
    const waiting = Module[names[queue] || (names[queue] = UTF8ToString(queue))];
    if (Module['stopped'] || (waiting && waiting.length)) {
      wakeUp();
      return;
    }
    let timer = 0;
    const resume = function() {
      try {
        wakeUp();
      } catch (error) {
        if (!(error instanceof ExitStatus)) throw error;
      }
    };
    Module['wake'] = function() {
      Module['wake'] = null;
      if (timer) clearTimeout(timer); // woken by the page: the timer is not needed
      queueMicrotask(resume);
    };
    if (ms > 0) timer = setTimeout(function() { if (!Module['stopped'] && Module['wake']) Module['wake'](); }, ms);
  });
});
// clang-format on

} // namespace

void waitForPage(const char* queue, int ms) { webWaitForQueue(queue, ms); }
