/*
 * Applies one event at a time to the Explorer. Keys go to pressKey; pointer events are offered in
 * turn to the timeline, the tree in the panel, asking and editing before a plain press or drag
 * moves the eye. Whatever moves the eye, switches the sweep or changes the mesh ends in placeEye,
 * which rebuilds the record and what is derived from it. Mesh changes also raise worldVersion, by
 * which the loop in run.cpp knows to tell the world again. startExplorer comes first: it begins
 * the history and fills the first frame.
 */
#include "explorer/session.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/navigation.h"
#include "explorer/editor.h"
#include "explorer/mesh_edits.h"
#include "explorer/panel.h"
#include "explorer/screen_layout.h"
#include "explorer/timeline.h"
#include "view/draw.h"
#include "world/float_text.h"
#include "world/locate.h"

namespace {

int callCount(const Explorer& e) { return static_cast<int>(e.record.calls.size()); }

void moveBy(Explorer& e, float dx, float dy) { placeEye(e, Vec2D(e.record.eye.x + dx, e.record.eye.y + dy)); }

// The world changed under the eye: sweep its frame again.
void worldChanged(Explorer& e) {
  e.worldVersion++;
  placeEye(e, e.record.eye);
}

bool pressKey(Explorer& e, int key) {
  // The save state hears of each key other than w before that key acts, even one with no case
  // below.
  if (key != 'w') otherKey(e.saving);
  switch (key) {
  case 'w': pressSave(e.saving, e.worldName); break;
  case 'q':
  case keyEscape: return false;
  case keyBack:
    // Back closes one thing at a time: while editing it leaves the editor and keeps the help open,
    // so a second press is needed for the help.
    if (e.editing)
      e.editing = false, e.grabbed = -1, e.onEdge = false, e.tool = EditTool::move;
    else
      e.helpShown = false;
    break;
  case 'a':
    if (e.editing) e.tool = e.tool == EditTool::add ? EditTool::move : EditTool::add;
    break;
  case 'd':
    if (e.editing) e.tool = e.tool == EditTool::remove ? EditTool::move : EditTool::remove;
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
  // Back to the whole frame with a fresh Playback; only the chosen speed is carried over.
  case 'f': e.playback = Playback{false, 0, false, e.playback.speed}; break;
  case ' ': togglePlay(e.playback, callCount(e)); break;
  case '+':
  case '=': changeSpeed(e.playback, 1); break;
  case '-': changeSpeed(e.playback, -1); break;
  case 'm': seekNextMiss(e.playback, callCount(e), e.losing); break;
  case 'l': e.legendShown = !e.legendShown; break;
  case 'c': e.treeShown = !e.treeShown; break;
  case keyExportSvg:
  case keyExportGif: e.exportAsked = key; break;
  case 'p':
    e.asking = !e.asking;
    if (!e.asking) e.asked = Provenance{};
    break;
  case 't': e.truthShown = !e.truthShown; break;
  case 'x': // the sweep shown: designed, sound, both, and round again
    e.sweepView = e.sweepView == SweepView::designed ? SweepView::sound
                  : e.sweepView == SweepView::sound  ? SweepView::both
                                                     : SweepView::designed;
    // The record, the difference and the losing calls all depend on the view, so the frame is
    // swept again though the eye stays put.
    placeEye(e, e.record.eye);
    break;
  case 'h':
  case '?':
  case keyHelp: e.helpShown = !e.helpShown; break;
  case 'v': e.editing = !e.editing, e.grabbed = -1, e.onEdge = false, e.tool = EditTool::move; break;
  case keyUndo:
  case 'u':
    // With nothing to undo, the version stays and no sweep is spent.
    if (undoEdit(e.history)) worldChanged(e);
    break;
  case keyRedo:
  case 'r':
    if (redoEdit(e.history)) worldChanged(e);
    break;
  default: break;
  }
  return true;
}

constexpr int defaultGrabPixels = 12; // how near a press must be to take a vertex; half that for an edge

// An edit that changes the triangles, kept in the history when done.
void changeMesh(Explorer& e, const std::string& refused, const char* done) {
  // The edit has already been tried when this runs, as the caller's argument. An empty text means
  // it was done; a refusal changes the message alone, with no history entry and no new sweep.
  e.editSaid = refused.empty() ? done : "refused: " + refused;
  if (!refused.empty()) return;
  recordEdit(e.history);
  worldChanged(e);
}

void removeAt(Explorer& e, Vec2D at, float reach) {
  const int vertex = vertexNear(at, reach);
  const int triangle = currentTriangle(at);
  // The vertex is tried first because a press near one usually lies inside a triangle too, which
  // would otherwise be deleted in its place.
  if (vertex >= 0)
    changeMesh(e, deleteVertex(vertex), "deleted a vertex; its hole is filled again");
  else if (triangle >= 0)
    changeMesh(e, deleteTriangle(triangle), "deleted a triangle; its edges are walls now");
  else
    e.editSaid = "nothing there to delete: press on a vertex or inside a triangle";
}

// A press while editing: with the move tool on a vertex, on an edge, or
// else the eye's; or the tool's add or delete.
void pressToEdit(Explorer& e, Vec2D at, float reach) {
  e.movedSincePress = false;
  e.grabbed = -1, e.onEdge = false, e.dragging = false;
  // Add and delete finish on the press. Nothing is left held, so the drag and release that follow
  // change nothing.
  if (e.tool == EditTool::add) return changeMesh(e, addVertex(at, reach / 2), "added a vertex");
  if (e.tool == EditTool::remove) return removeAt(e, at, reach);
  e.grabbed = vertexNear(at, reach);
  // Vertex, then edge, then eye: just one is taken. With the default reach, a vertex is taken up
  // to 12 pixels away and an edge up to 6, so that edges do not crowd out their own corners.
  e.onEdge = e.grabbed < 0 && edgeNear(at, reach / 2, e.pressedEdge);
  e.dragging = e.grabbed < 0 && !e.onEdge;
  if (e.dragging) placeEye(e, at);
}

void dragToEdit(Explorer& e, Vec2D at) {
  e.movedSincePress = true;
  if (e.grabbed >= 0) {
    moveVertex(e.grabbed, at);
    // Each drag sweeps the frame again, so the picture follows the vertex, but the history waits
    // for the release: a whole drag is one step to undo.
    worldChanged(e);
  }
  if (e.dragging) placeEye(e, at);
}

void releaseToEdit(Explorer& e) {
  if (e.grabbed >= 0 && e.movedSincePress) recordEdit(e.history);
  // Only a click toggles the wall. Dragging after pressing on an edge leaves it as it was.
  if (e.onEdge && !e.movedSincePress) {
    toggleWall(e.pressedEdge);
    recordEdit(e.history);
    worldChanged(e);
  }
  e.grabbed = -1, e.onEdge = false, e.dragging = false;
}

bool onMap(const ExplorerEvent& event) {
  return event.x >= 0 && event.y >= 0 && event.x < mapWidth && event.y < mapHeight;
}

// A press on a triangle the check flags says what it found there.
void notePointed(Explorer& e, Vec2D at) {
  e.pointedFinding.clear();
  // The distance must be exactly 0, so near misses do not count. Findings keep their triangle
  // numbers while edits change the mesh, hence the test against tCount. If several entries match,
  // the last one is kept.
  for (size_t k = 0; k < e.flagged.size(); k++)
    if (e.flagged[k] < tCount && distanceToTriangle(e.flagged[k], at) == 0)
      e.pointedFinding = "triangle " + std::to_string(e.flagged[k]) + ": " + e.flaggedWhy[k];
}

// A press while asking answers which call drew what is under it (on the
// map or the panorama), and the steps go to that call.
bool ask(Explorer& e, const ExplorerEvent& event) {
  // Drags and releases are swallowed too, so the eye and the mesh stay still while asking.
  if (event.kind != ExplorerEvent::Kind::press) return true;
  e.asked = provenanceAt(e, event.x, event.y);
  // A step is a number of calls shown, a call an index from 0: call 6 is the last one drawn at
  // step 7, hence the + 1.
  if (e.asked.current >= 0) seekTo(e.playback, callCount(e), e.asked.current + 1), e.playback.playing = false;
  return true;
}

// A press on a call of the tree in the window's panel steps to it.
bool pickCallInPanel(Explorer& e, int x, int y) {
  const int call = treeCallAt(e, x, y);
  if (call < 0) return false;
  seekTo(e.playback, callCount(e), call + 1), e.playback.playing = false;
  return true;
}

// A press on the timeline takes hold of the steps: they follow the mouse
// along it until the release.
bool scrubTimeline(Explorer& e, const ExplorerEvent& event) {
  // Only a press decides whether the steps are held. After that, drags count even when they stray
  // off the timeline, and the release still seeks before letting go.
  if (event.kind == ExplorerEvent::Kind::press) e.scrubbing = onTimeline(event.x, event.y);
  if (!e.scrubbing) return false;
  seekTo(e.playback, callCount(e), callAtTimeline(event.x, callCount(e)));
  e.playback.playing = false;
  if (event.kind == ExplorerEvent::Kind::release) e.scrubbing = false;
  return true;
}

bool editEvent(Explorer& e, const ExplorerEvent& event) {
  const Vec2D at = eyeAtPixel(event.x, event.y);
  // On a pointer event, key holds the reach in pixels, if positive; otherwise the default is used.
  // Dividing by sc turns it into world units, as vertexNear and edgeNear compare it with world
  // points.
  const float reach = static_cast<float>(event.key > 0 ? event.key : defaultGrabPixels) / sc;
  if (event.kind == ExplorerEvent::Kind::press && onMap(event)) pressToEdit(e, at, reach);
  // Not limited to the map, unlike the press: a vertex or the eye taken there keeps following the
  // pointer outside it.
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

// Makes the eye's whole frame anew. The order matters: the columns come from the record, the
// comparison needs the truth and the columns, and the losing calls need what the comparison found
// missed.
void placeEye(Explorer& e, Vec2D at) {
  e.record = recordSweepWith(e.sweepView == SweepView::sound ? SweepKind::sound : SweepKind::designed, at);
  // For both, the designed sweep stays the record and the sound one is run just for the
  // difference, so this view costs two sweeps per move.
  e.difference = e.sweepView == SweepView::both ? differenceOf(e.record, recordSweepWith(SweepKind::sound, at))
                                                : SweepDifference{};
  e.truth = computeVisibility(at);
  e.columns = sweptColumns(e.record);
  e.comparison = compareWithTruth(e.truth, filledTriangles(e.record), e.columns);
  e.losing = e.sweepView == SweepView::sound ? std::vector<LosingCall>{} : losingCalls(e.record, e.comparison.missed);
  // The new frame may have fewer calls: step 40 becomes 30 if only 30 were made. A step within
  // range is kept.
  e.playback.step = std::min(e.playback.step, callCount(e));
  e.asked = Provenance{}; // it spoke of the frame before
}

// The lists run in parallel, why[k] belonging to triangles[k], so they must be equally long. The
// finding last pressed on is dropped, as it came from the old lists.
void setFindings(Explorer& e, std::vector<int> triangles, std::vector<std::string> why) {
  e.flagged = std::move(triangles);
  e.flaggedWhy = std::move(why);
  e.pointedFinding.clear();
}

int msToNextCall(const Explorer& e) { return e.playback.playing ? playIntervalMs(e.playback) : -1; }

void playNextCall(Explorer& e) { playOneCall(e.playback, callCount(e)); }

// The half moves from the pixel's corner to its centre: if sc were 2, pixel 10 would give 10.5 / 2
// = 5.25.
Vec2D eyeAtPixel(int x, int y) { return Vec2D((x + 0.5f) / sc, (y + 0.5f) / sc); }

bool handleEvent(Explorer& e, const ExplorerEvent& event) {
  switch (event.kind) {
  case ExplorerEvent::Kind::close: return false;
  case ExplorerEvent::Kind::key: return pressKey(e, event.key);
  // Here event.x is a step, not a pixel.
  case ExplorerEvent::Kind::seek: seekTo(e.playback, callCount(e), event.x), e.playback.playing = false; return true;
  default: break;
  }
  // From here on, the first to claim the event wins. The timeline is asked first, so that a scrub
  // under way keeps its drags and release whatever mode is on.
  if (scrubTimeline(e, event)) return true;
  if (event.kind == ExplorerEvent::Kind::press && pickCallInPanel(e, event.x, event.y)) return true;
  if (e.asking) return ask(e, event);
  // This does not use up the press: the same press goes on to edit or to move the eye.
  if (event.kind == ExplorerEvent::Kind::press && onMap(event)) notePointed(e, eyeAtPixel(event.x, event.y));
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

// Parts at their default are left out: at step 7 with both sweeps shown and the truth off,
// "&step=7&sweep=both" follows the eye.
std::string explorerState(const Explorer& e) {
  std::string state = "eye=" + floatText(e.record.eye.x) + "," + floatText(e.record.eye.y);
  if (e.playback.stepping) state += "&step=" + std::to_string(e.playback.step);
  if (e.truthShown) state += "&truth=1";
  if (e.sweepView != SweepView::designed) state += e.sweepView == SweepView::sound ? "&sweep=sound" : "&sweep=both";
  return state;
}
