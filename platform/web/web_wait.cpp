#include "platform/web/web_wait.h"

#include <emscripten.h>

namespace {

// Written without arrow functions, which C++ tokenising (and formatting)
// would turn into "= >". The queue's name is read from memory once.
// clang-format off
EM_ASYNC_JS(void, webWaitForQueue, (const char* queue, int ms), {
  const names = Module['queueNames'] || (Module['queueNames'] = {});
  const waiting = Module[names[queue] || (names[queue] = UTF8ToString(queue))];
  if (Module['stopped'] || (waiting && waiting.length)) return;
  let timer = 0;
  await new Promise(function(resolve) {
    Module['wake'] = resolve;
    if (ms > 0) timer = setTimeout(function() { if (!Module['stopped']) resolve(); }, ms);
  });
  if (timer) clearTimeout(timer); // woken by the page: the timer is not needed
  Module['wake'] = null;
});
// clang-format on

} // namespace

void waitForPage(const char* queue, int ms) { webWaitForQueue(queue, ms); }
