// The explorer's screen as the page's canvas, for the browser build. The
// page hands the module its canvas (Module.canvas) and a queue of events
// (Module.events: [kind, key, x, y] with the kinds of ExplorerEvent and x, y
// in the canvas's own pixels), and calls Module.wake when it queues one.
// The canvas shows the map and the panorama; the status, the legend and
// the steps go to Module.onPanel as fields, for the page to show as text.
#include <emscripten.h>

#include "platform/explorer_screen.h"
#include "platform/web/web_wait.h"

namespace {

int width = 0, height = 0;

EM_JS(int, webOpenExplorer, (const char* title, int w, int h), {
  const canvas = Module['canvas'];
  if (!canvas) return 0;
  canvas.width = w;
  canvas.height = h;
  document.title = UTF8ToString(title);
  Module['events'] = Module['events'] || [];
  return 1;
});

EM_JS(void, webTitle, (const char* title), { document.title = UTF8ToString(title); });

EM_JS(void, webWorld, (const char* text, const char* findings), {
  if (Module['onWorld']) Module['onWorld'](UTF8ToString(text), UTF8ToString(findings));
});

EM_JS(void, webState, (const char* state), {
  if (Module['onState']) Module['onState'](UTF8ToString(state));
});

// 0xRRGGBB words into the canvas's RGBA bytes (little-endian words).
EM_JS(void, webShowPixels, (const std::uint32_t* pixels, int w, int h), {
  const canvas = Module['canvas'];
  if (!canvas || Module['stopped']) return;
  const context = canvas.getContext('2d');
  const image = context.createImageData(w, h);
  const words = new Uint32Array(image.data.buffer);
  const from = HEAPU32.subarray(pixels >> 2, (pixels >> 2) + w * h);
  for (let k = 0; k < from.length; k++) {
    const c = from[k];
    words[k] = (0xff000000 | ((c & 255) << 16) | (c & 0xff00) | ((c >> 16) & 255)) >>> 0;
  }
  context.putImageData(image, 0, 0);
});

// The panel's fields as "name\tvalue\texplanation" lines.
EM_JS(void, webPanel, (const char* fields), {
  if (Module['onPanel']) Module['onPanel'](UTF8ToString(fields));
});

EM_JS(void, webFile, (const char* name, const char* type, const std::uint8_t* bytes, int length), {
  if (Module['onFile']) Module['onFile'](UTF8ToString(name), UTF8ToString(type), HEAPU8.slice(bytes, bytes + length));
});

EM_JS(void, webShown, (), {
  if (Module['onFrame']) Module['onFrame']();
});

// The next queued event into out[0..3]; 0 when none waits, -1 once the page
// has started another run in this one's place.
EM_JS(int, webNextEvent, (int* out), {
  if (Module['stopped']) return -1;
  const queue = Module['events'];
  if (!queue || !queue.length) return 0;
  const e = queue.shift();
  for (let k = 0; k < 4; k++) HEAP32[(out >> 2) + k] = e[k] | 0;
  return 1;
});

ExplorerEvent takeEvent() {
  int raw[4] = {0, 0, 0, 0};
  const int got = webNextEvent(raw);
  if (got < 0) emscripten_force_exit(0); // replaced: end quietly
  ExplorerEvent e;
  if (got == 0 || raw[0] <= 0 || raw[0] > static_cast<int>(ExplorerEvent::Kind::pan)) return e;
  e.kind = static_cast<ExplorerEvent::Kind>(raw[0]);
  e.key = raw[1];
  e.x = raw[2];
  e.y = raw[3];
  return e;
}

} // namespace

std::string openExplorerScreen(const std::string& title, int w, int h) {
  if (!webOpenExplorer(title.c_str(), w, h)) return "the page gave no canvas";
  width = w, height = h;
  return "";
}

void setExplorerTitle(const std::string& title) { webTitle(title.c_str()); }

void setExplorerState(const std::string& state) { webState(state.c_str()); }

void setExplorerWorld(const std::string& text, const std::vector<std::string>& findings) {
  std::string lines;
  for (const std::string& f : findings) lines += f + "\n";
  webWorld(text.c_str(), lines.c_str());
}

bool explorerScreenShowsPanel() { return true; }

// Tabs and line breaks inside a field become spaces: they separate fields.
void setExplorerPanel(const std::vector<PanelField>& fields) {
  std::string lines;
  const auto clean = [](std::string s) {
    for (char& c : s)
      if (c == '\t' || c == '\n') c = ' ';
    return s;
  };
  for (const PanelField& f : fields)
    lines += clean(f.name) + "\t" + clean(f.value) + "\t" + clean(f.explanation) + "\n";
  webPanel(lines.c_str());
}

void offerExplorerFile(const std::string& name, const std::string& type, const std::vector<std::uint8_t>& bytes) {
  webFile(name.c_str(), type.c_str(), bytes.data(), static_cast<int>(bytes.size()));
}

// The pixels alone: the page shows the panel's text itself.
void showExplorerScreen(const std::uint32_t* pixels, const std::vector<ScreenText>&) {
  webShowPixels(pixels, width, height);
  webShown();
}

ExplorerEvent nextExplorerEvent(int timeoutMs) {
  ExplorerEvent e = takeEvent();
  if (e.kind == ExplorerEvent::Kind::none && timeoutMs > 0) {
    waitForPage("events", timeoutMs);
    e = takeEvent();
  }
  return e;
}

void closeExplorerScreen() {}
