#include "explorer/session.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/navigation.h"
#include "explorer/editor.h"
#include "explorer/screen_layout.h"
#include "view/draw.h"
#include "world/float_text.h"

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

// The world changed under the eye: sweep its frame again.
void worldChanged(Explorer& e) {
  e.worldVersion++;
  placeEye(e, e.record.eye);
}

bool pressKey(Explorer& e, int key) {
  if (key != 'w') otherKey(e.saving);
  switch (key) {
  case 'w': pressSave(e.saving, e.worldName); break;
  case 'q':
  case keyEscape: return false;
  case keyBack:
    if (e.editing)
      e.editing = false, e.grabbed = -1, e.onEdge = false;
    else
      e.helpShown = false;
    break;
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
  case 'x': // the sweep shown: designed, sound, both, and round again
    e.sweepView = e.sweepView == SweepView::designed ? SweepView::sound
                  : e.sweepView == SweepView::sound  ? SweepView::both
                                                     : SweepView::designed;
    placeEye(e, e.record.eye);
    break;
  case 'h':
  case '?':
  case keyHelp: e.helpShown = !e.helpShown; break;
  case 'v': e.editing = !e.editing, e.grabbed = -1, e.onEdge = false; break;
  case 'u':
    if (undoEdit(e.history)) worldChanged(e);
    break;
  case 'r':
    if (redoEdit(e.history)) worldChanged(e);
    break;
  default: break;
  }
  return true;
}

constexpr float reach = 3.0f / sc; // three pixels: how near a press must be to take a vertex or an edge

// A press while editing: on a vertex, on an edge, or else the eye's.
void pressToEdit(Explorer& e, Vec2D at) {
  e.movedSincePress = false;
  e.grabbed = vertexNear(at, reach);
  e.onEdge = e.grabbed < 0 && edgeNear(at, reach, e.pressedEdge);
  e.dragging = e.grabbed < 0 && !e.onEdge;
  if (e.dragging) placeEye(e, at);
}

void dragToEdit(Explorer& e, Vec2D at) {
  e.movedSincePress = true;
  if (e.grabbed >= 0) {
    moveVertex(e.grabbed, at);
    worldChanged(e);
  }
  if (e.dragging) placeEye(e, at);
}

void releaseToEdit(Explorer& e) {
  if (e.grabbed >= 0 && e.movedSincePress) recordEdit(e.history);
  if (e.onEdge && !e.movedSincePress) {
    toggleWall(e.pressedEdge);
    recordEdit(e.history);
    worldChanged(e);
  }
  e.grabbed = -1, e.onEdge = false, e.dragging = false;
}

bool onMap(const ExplorerEvent& event) {
  return event.x >= 0 && event.y >= 0 && event.x < explorerWidth && event.y < mapHeight;
}

bool editEvent(Explorer& e, const ExplorerEvent& event) {
  const Vec2D at = eyeAtPixel(event.x, event.y);
  if (event.kind == ExplorerEvent::Kind::press && onMap(event)) pressToEdit(e, at);
  if (event.kind == ExplorerEvent::Kind::drag) dragToEdit(e, at);
  if (event.kind == ExplorerEvent::Kind::release) releaseToEdit(e);
  return true;
}

} // namespace

Explorer startExplorer(const std::string& worldName, Vec2D start) {
  Explorer e;
  e.worldName = worldName;
  e.start = start;
  beginHistory(e.history);
  placeEye(e, start);
  return e;
}

void placeEye(Explorer& e, Vec2D at) {
  e.record = recordSweepWith(e.sweepView == SweepView::sound ? SweepKind::sound : SweepKind::designed, at);
  e.difference = e.sweepView == SweepView::both ? differenceOf(e.record, recordSweepWith(SweepKind::sound, at))
                                                : SweepDifference{};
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
  default: break;
  }
  if (e.editing) return editEvent(e, event);
  switch (event.kind) {
  case ExplorerEvent::Kind::press:
    // Only a press on the map takes hold of the eye.
    e.dragging = onMap(event);
    if (e.dragging) placeEye(e, eyeAtPixel(event.x, event.y));
    return true;
  case ExplorerEvent::Kind::drag:
    if (e.dragging) placeEye(e, eyeAtPixel(event.x, event.y));
    return true;
  case ExplorerEvent::Kind::release:
    if (e.dragging) placeEye(e, eyeAtPixel(event.x, event.y));
    e.dragging = false;
    return true;
  default: return true;
  }
}

std::string explorerTitle(const Explorer& e) { return "trimaze-tool explore: " + e.worldName; }

std::string explorerState(const Explorer& e) {
  std::string state = "eye=" + floatText(e.record.eye.x) + "," + floatText(e.record.eye.y);
  if (e.stepping) state += "&step=" + std::to_string(e.step);
  if (e.truthShown) state += "&truth=1";
  if (e.sweepView != SweepView::designed) state += e.sweepView == SweepView::sound ? "&sweep=sound" : "&sweep=both";
  return state;
}
