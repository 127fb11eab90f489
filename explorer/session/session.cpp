#include "explorer/session/session.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/navigation.h"
#include "explorer/editing/editor.h"
#include "explorer/editing/mesh_edits.h"
#include "explorer/picture/screen_layout.h"
#include "explorer/picture/timeline.h"
#include "explorer/record/words.h"
#include "explorer/session/asking.h"
#include "explorer/session/panel.h"
#include "view/draw.h"
#include "world/locate.h"
#include "world/text/float_text.h"
#include "world/topology.h"

namespace {

int callCount(const Explorer& e) { return callCount(e.frame); }

void moveBy(Explorer& e, float dx, float dy) {
  placeEye(e, Vec2D(e.frame.record.eye.x + dx, e.frame.record.eye.y + dy));
}

// The world changed under the eye: sweep its frame again.
void worldChanged(Explorer& e) {
  e.edit.worldVersion++;
  placeEye(e, e.frame.record.eye);
}

bool pressKey(Explorer& e, int key) {
  if (key != 'w') otherKey(e.saving);
  switch (key) {
  case 'w': pressSave(e.saving, e.worldName); break;
  case 'q':
  case keyEscape: return false;
  case keyBack:
    if (e.edit.on)
      setEditing(e.edit, false);
    else
      e.shown.help = false;
    break;
  case 'a':
    if (e.edit.on) e.edit.tool = e.edit.tool == EditTool::add ? EditTool::move : EditTool::add;
    break;
  case 'd':
    if (e.edit.on) e.edit.tool = e.edit.tool == EditTool::remove ? EditTool::move : EditTool::remove;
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
  case ']': stepBy(e.playback, callCount(e), 1); break;
  case 'b':
  case '[': stepBy(e.playback, callCount(e), -1); break;
  case 's': seekTo(e.playback, callCount(e), 0), e.playback.playing = false; break;
  case 'e':
  case keyEnd: seekTo(e.playback, callCount(e), callCount(e)); break;
  case 'f': e.playback = Playback{false, 0, false, e.playback.speed}; break;
  case ' ': togglePlay(e.playback, callCount(e)); break;
  case '+':
  case '=': changeSpeed(e.playback, 1); break;
  case '-': changeSpeed(e.playback, -1); break;
  case 'm': seekNextMiss(e.playback, callCount(e), e.frame.losing); break;
  case 'l': e.shown.legend = !e.shown.legend; break;
  case 'c': e.shown.tree = !e.shown.tree; break;
  case '0': e.viewing.map = viewFitting(linkedWorldBox()); break;
  case keyExportSvg:
  case keyExportGif:
  case keyExportSvgExplained:
  case keyExportGifExplained:
  case keyExportObj: e.input.exportAsked = key; break;
  case 'p':
    e.input.asking = !e.input.asking;
    if (!e.input.asking) e.asked = Provenance{};
    break;
  case 't': e.shown.truth = !e.shown.truth; break;
  case 'x': // the sweep shown: designed, sound, both, and round again
    e.shown.sweep = e.shown.sweep == SweepView::designed ? SweepView::sound
                    : e.shown.sweep == SweepView::sound  ? SweepView::both
                                                         : SweepView::designed;
    placeEye(e, e.frame.record.eye);
    break;
  case 'h':
  case '?':
  case keyHelp: e.shown.help = !e.shown.help; break;
  case 'v': setEditing(e.edit, !e.edit.on); break;
  case keyUndo:
  case 'u':
    if (undoEdit(e.edit.history)) worldChanged(e);
    break;
  case keyRedo:
  case 'r':
    if (redoEdit(e.edit.history)) worldChanged(e);
    break;
  default: break;
  }
  return true;
}

bool onMap(const ExplorerEvent& event) {
  return event.x >= 0 && event.y >= 0 && event.x < mapWidth && event.y < mapHeight;
}

Vec2D atShown(const Explorer& e, int x, int y) { return worldAtShown(e.viewing.map, x, y); }

// Whether a press at p takes hold of the map rather than of the eye: where
// no triangle lies, of either winding, once the map is zoomed or moved. In
// the program's own view, which shows the whole map, a press anywhere takes
// the eye, as it always has.
bool holdsMap(const Explorer& e, Vec2D p) {
  if (e.viewing.map == MapView{}) return false;
  for (int i = 0; i < tCount; i++)
    if (distanceToTriangle(i, p) == 0) return false;
  return true;
}

void takeMap(Explorer& e, const ExplorerEvent& press) {
  e.input.panning = true;
  e.input.heldX = press.x, e.input.heldY = press.y;
}

// While the map is held a drag moves it and the release lets go; true when
// the event was one of those.
bool moveMap(Explorer& e, const ExplorerEvent& event) {
  if (!e.input.panning || event.kind == ExplorerEvent::Kind::press) return false;
  e.viewing.map = pannedView(e.viewing.map, event.x - e.input.heldX, event.y - e.input.heldY);
  e.input.heldX = event.x, e.input.heldY = event.y;
  if (event.kind == ExplorerEvent::Kind::release) e.input.panning = false;
  return true;
}

constexpr int defaultGrabPixels = 12; // how near a press must be to take a vertex; half that for an edge

// An edit that changes the triangles, kept in the history when done.
void changeMesh(Explorer& e, const std::string& refused, const char* done) {
  e.edit.said = refused.empty() ? done : "refused: " + refused;
  if (!refused.empty()) return;
  recordEdit(e.edit.history);
  worldChanged(e);
}

void removeAt(Explorer& e, Vec2D at, float reach) {
  const int vertex = vertexNear(at, reach);
  const int triangle = currentTriangle(at);
  if (vertex >= 0)
    changeMesh(e, deleteVertex(vertex), "deleted a vertex; its hole is filled again");
  else if (triangle >= 0)
    changeMesh(e, deleteTriangle(triangle), "deleted a triangle; its edges are walls now");
  else
    e.edit.said = "nothing there to delete: press on a vertex or inside a triangle";
}

// A press while editing: with the move tool on a vertex, on an edge, in
// empty space the map's, or else the eye's; or the tool's add or delete.
void pressToEdit(Explorer& e, const ExplorerEvent& press, Vec2D at, float reach) {
  e.edit.movedSincePress = false;
  e.edit.grabbed = -1, e.edit.onEdge = false, e.input.dragging = false;
  if (e.edit.tool == EditTool::add) return changeMesh(e, addVertex(at, reach / 2), "added a vertex");
  if (e.edit.tool == EditTool::remove) return removeAt(e, at, reach);
  e.edit.grabbed = vertexNear(at, reach);
  e.edit.onEdge = e.edit.grabbed < 0 && edgeNear(at, reach / 2, e.edit.pressedEdge);
  if (e.edit.grabbed < 0 && !e.edit.onEdge && holdsMap(e, at)) return takeMap(e, press);
  e.input.dragging = e.edit.grabbed < 0 && !e.edit.onEdge;
  if (e.input.dragging) placeEye(e, at);
}

void dragToEdit(Explorer& e, Vec2D at) {
  e.edit.movedSincePress = true;
  if (e.edit.grabbed >= 0) {
    moveVertex(e.edit.grabbed, at);
    worldChanged(e);
  }
  if (e.input.dragging) placeEye(e, at);
}

void releaseToEdit(Explorer& e) {
  if (e.edit.grabbed >= 0 && e.edit.movedSincePress) recordEdit(e.edit.history);
  if (e.edit.onEdge && !e.edit.movedSincePress) {
    toggleWall(e.edit.pressedEdge);
    recordEdit(e.edit.history);
    worldChanged(e);
  }
  e.edit.grabbed = -1, e.edit.onEdge = false, e.input.dragging = false;
}

// The wheel over the map zooms it about the pointer; over the panel it
// scrolls the legend.
void turnWheel(Explorer& e, const ExplorerEvent& event) {
  if (onMap(event))
    e.viewing.map = zoomedView(e.viewing.map, event.key, event.x, event.y);
  else if (event.x >= panelLeft)
    e.shown.legendScroll = std::clamp(e.shown.legendScroll - 3 * event.key, 0, legendScrollLimit(e));
}

// A press while asking answers which call drew what is under it (on the
// map or the panorama), and the steps go to that call.
bool ask(Explorer& e, const ExplorerEvent& event) {
  if (event.kind != ExplorerEvent::Kind::press) return true;
  e.asked = provenanceAt(e, event.x, event.y);
  if (e.asked.current >= 0) seekTo(e.playback, callCount(e), e.asked.current + 1), e.playback.playing = false;
  return true;
}

// A press in the window's panel: on a call of the tree it steps to it, on
// the legend's fold it opens or closes it.
bool pickInPanel(Explorer& e, int x, int y) {
  if (onLegendFold(e, x, y)) return e.shown.allColours = !e.shown.allColours, true;
  const int call = treeCallAt(e, x, y);
  if (call < 0) return false;
  seekTo(e.playback, callCount(e), call + 1), e.playback.playing = false;
  return true;
}

// A press on the timeline takes hold of the steps: they follow the mouse
// along it until the release.
bool scrubTimeline(Explorer& e, const ExplorerEvent& event) {
  if (event.kind == ExplorerEvent::Kind::press) e.input.scrubbing = onTimeline(event.x, event.y);
  if (!e.input.scrubbing) return false;
  seekTo(e.playback, callCount(e), callAtTimeline(event.x, callCount(e)));
  e.playback.playing = false;
  if (event.kind == ExplorerEvent::Kind::release) e.input.scrubbing = false;
  return true;
}

bool editEvent(Explorer& e, const ExplorerEvent& event) {
  const Vec2D at = atShown(e, event.x, event.y);
  // The reach is in the screen's pixels: a k-th of a drawn pixel each at scale k.
  const float reach =
      static_cast<float>(event.key > 0 ? event.key : defaultGrabPixels) / static_cast<float>(sc * e.viewing.map.scale);
  if (event.kind == ExplorerEvent::Kind::press && onMap(event)) pressToEdit(e, event, at, reach);
  if (event.kind == ExplorerEvent::Kind::drag) dragToEdit(e, at);
  if (event.kind == ExplorerEvent::Kind::release) releaseToEdit(e);
  return true;
}

} // namespace

Explorer startExplorer(const std::string& worldName, Vec2D start, const WorldLines* asRead) {
  Explorer e;
  e.worldName = worldName;
  if (asRead) e.edit.fileRead = true, e.edit.asRead = *asRead;
  e.start = start;
  beginHistory(e.edit.history);
  if (currentTriangle(start) < 0) {
    // A world of one's own, which the start does not lie in: the eye goes
    // inside it, and the map is fitted to it.
    const int largest = largestTriangle();
    if (largest >= 0) {
      e.start = centerOfGravity(largest);
      e.viewing.placed = "the start " + pointText(start) + " lies in no triangle: the eye starts in the middle of " +
                         "the largest, triangle " + std::to_string(largest);
    }
    e.viewing.map = viewFitting(linkedWorldBox());
  }
  placeEye(e, e.start);
  return e;
}

void placeEye(Explorer& e, Vec2D at) {
  if (at.x != e.start.x || at.y != e.start.y) e.viewing.placed.clear(); // it spoke of the eye at the start
  e.frame = sweepFrame(e.shown.sweep, at);
  e.playback.step = std::min(e.playback.step, callCount(e));
  e.asked = Provenance{}; // it spoke of the frame before
}

void setFindings(Explorer& e, WorldFindings found) { markFindings(e.findings, std::move(found)); }

int msToNextCall(const Explorer& e) { return e.playback.playing ? playIntervalMs(e.playback) : -1; }

void playNextCall(Explorer& e) { playOneCall(e.playback, callCount(e)); }

Vec2D eyeAtPixel(int x, int y) { return Vec2D((x + 0.5f) / sc, (y + 0.5f) / sc); }

bool handleEvent(Explorer& e, const ExplorerEvent& event) {
  switch (event.kind) {
  case ExplorerEvent::Kind::close: return false;
  case ExplorerEvent::Kind::key: return pressKey(e, event.key);
  case ExplorerEvent::Kind::seek: seekTo(e.playback, callCount(e), event.x), e.playback.playing = false; return true;
  case ExplorerEvent::Kind::wheel: turnWheel(e, event); return true;
  case ExplorerEvent::Kind::pan: e.viewing.map = pannedView(e.viewing.map, event.x, event.y); return true;
  default: break;
  }
  if (scrubTimeline(e, event)) return true;
  if (event.kind == ExplorerEvent::Kind::press && pickInPanel(e, event.x, event.y)) return true;
  if (e.input.asking) return ask(e, event);
  if (event.kind == ExplorerEvent::Kind::press && onMap(event)) notePointed(e.findings, atShown(e, event.x, event.y));
  if (moveMap(e, event)) return true;
  if (e.edit.on) return editEvent(e, event);
  switch (event.kind) {
  case ExplorerEvent::Kind::press:
    // Only a press on the map takes hold of the eye; in empty space, perhaps of the map.
    if (onMap(event) && holdsMap(e, atShown(e, event.x, event.y))) return takeMap(e, event), true;
    e.input.dragging = onMap(event);
    if (e.input.dragging) placeEye(e, atShown(e, event.x, event.y));
    return true;
  case ExplorerEvent::Kind::drag:
    if (e.input.dragging) placeEye(e, atShown(e, event.x, event.y));
    return true;
  case ExplorerEvent::Kind::release:
    if (e.input.dragging) placeEye(e, atShown(e, event.x, event.y));
    e.input.dragging = false;
    return true;
  default: return true;
  }
}

std::string explorerTitle(const Explorer& e) { return "trimaze-tool explore: " + e.worldName; }

std::string explorerState(const Explorer& e) {
  std::string state = "eye=" + floatText(e.frame.record.eye.x) + "," + floatText(e.frame.record.eye.y);
  if (e.playback.stepping) state += "&step=" + std::to_string(e.playback.step);
  if (e.shown.truth) state += "&truth=1";
  if (e.shown.sweep != SweepView::designed) state += e.shown.sweep == SweepView::sound ? "&sweep=sound" : "&sweep=both";
  const MapView& view = e.viewing.map;
  if (!(view == MapView{}))
    state += "&view=" + std::to_string(view.scale) + "," + std::to_string(view.left) + "," + std::to_string(view.top);
  return state;
}

bool readView(const std::string& text, MapView& view) {
  int scale = 0, left = 0, top = 0, used = 0;
  if (std::sscanf(text.c_str(), "%d,%d,%d%n", &scale, &left, &top, &used) != 3 || used != static_cast<int>(text.size()))
    return false;
  view = clampedView(scale, left, top);
  return view == MapView{scale, left, top};
}
