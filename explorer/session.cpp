#include "explorer/session.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/navigation.h"
#include "explorer/screen_layout.h"
#include "view/draw.h"

namespace {

int callCount(const Explorer& e) { return static_cast<int>(e.record.calls.size()); }

void moveBy(Explorer& e, float dx, float dy) { placeEye(e, Vec2D(e.record.eye.x + dx, e.record.eye.y + dy)); }

// The steps: forward and back a call at a time, or to the end.
void stepBy(Explorer& e, int calls) {
  if (!e.stepping) {
    e.stepping = true;
    e.step = 0;
  }
  e.step = std::max(0, std::min(callCount(e), e.step + calls));
}

bool pressKey(Explorer& e, int key) {
  switch (key) {
  case 'q':
  case keyEscape: return false;
  case '8':
  case keyUp: moveBy(e, 0, -step); break;
  case '2':
  case keyDown: moveBy(e, 0, step); break;
  case '4':
  case keyLeft: moveBy(e, -step, 0); break;
  case '6':
  case keyRight: moveBy(e, step, 0); break;
  case keyHome: placeEye(e, e.start); break;
  case 'n':
  case ']': stepBy(e, 1); break;
  case 'b':
  case '[': stepBy(e, -1); break;
  case 'e':
  case keyEnd: stepBy(e, callCount(e)); break;
  case 's': e.stepping = !e.stepping, e.step = 0; break;
  case 't': e.truthShown = !e.truthShown; break;
  case 'h':
  case '?':
  case keyHelp: e.helpShown = !e.helpShown; break;
  default: break;
  }
  return true;
}

} // namespace

Explorer startExplorer(const std::string& worldName, Vec2D start) {
  Explorer e;
  e.worldName = worldName;
  e.start = start;
  placeEye(e, start);
  return e;
}

void placeEye(Explorer& e, Vec2D at) {
  e.record = recordSweep(at);
  e.truth = computeVisibility(at);
  e.columns = sweptColumns(e.record);
  e.comparison = compareWithTruth(e.truth, filledTriangles(e.record), e.columns);
  e.step = std::min(e.step, callCount(e));
}

Vec2D eyeAtPixel(int x, int y) { return Vec2D((x + 0.5f) / sc, (y + 0.5f) / sc); }

bool handleEvent(Explorer& e, const ExplorerEvent& event) {
  switch (event.kind) {
  case ExplorerEvent::Kind::close: return false;
  case ExplorerEvent::Kind::key: return pressKey(e, event.key);
  case ExplorerEvent::Kind::press:
    // Only a press on the map takes hold of the eye.
    e.dragging = event.x >= 0 && event.y >= 0 && event.x < explorerWidth && event.y < mapHeight;
    if (e.dragging) placeEye(e, eyeAtPixel(event.x, event.y));
    return true;
  case ExplorerEvent::Kind::drag:
    if (e.dragging) placeEye(e, eyeAtPixel(event.x, event.y));
    return true;
  case ExplorerEvent::Kind::release:
    if (e.dragging) placeEye(e, eyeAtPixel(event.x, event.y));
    e.dragging = false;
    return true;
  case ExplorerEvent::Kind::none: return true;
  }
  return true;
}

std::string explorerTitle(const Explorer& e) { return "trimaze-tool explore: " + e.worldName; }

namespace {

// The shortest of the usual precisions that reads back as the same float
// (the page's standard library has no shortest float conversion).
std::string floatText(float x) {
  char text[32] = "";
  for (int digits = 6; digits <= 9; digits++) {
    std::snprintf(text, sizeof text, "%.*g", digits, double(x));
    if (std::strtof(text, nullptr) == x) break;
  }
  return text;
}

} // namespace

std::string explorerState(const Explorer& e) {
  std::string state = "eye=" + floatText(e.record.eye.x) + "," + floatText(e.record.eye.y);
  if (e.stepping) state += "&step=" + std::to_string(e.step);
  if (e.truthShown) state += "&truth=1";
  return state;
}
