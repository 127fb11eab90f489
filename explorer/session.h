// The explorer's state and what the keys and the mouse do to it. The eye's
// frame is swept, recorded and set against the truth whenever the eye moves;
// the rest only changes what is shown of it.
#pragma once

#include <string>

#include "explorer/editor.h"
#include "explorer/playback.h"
#include "explorer/provenance.h"
#include "explorer/save.h"
#include "explorer/sweep_record.h"
#include "platform/explorer_screen.h"
#include "visibility/compare.h"

// What a press on the map does while editing: takes hold of a vertex or
// toggles an edge (move), adds a vertex there, or deletes what is there.
enum class EditTool { move, add, remove };

// Which sweep the explorer shows: one of the two, or the designed one with
// where the sound one differs marked over it.
enum class SweepView { designed, sound, both };

struct Explorer {
  std::string worldName; // as the title and status show it
  Vec2D start;           // where Home puts the eye back
  SweepView sweepView = SweepView::designed;
  FrameRecord record;         // the sweep shown: the designed one for both
  SweepDifference difference; // for both: where the sound sweep differs from it
  Visibility truth;
  Comparison comparison;
  std::vector<SweptColumn> columns;
  std::vector<LosingCall> losing; // where the designed sweep lost what the eye sees
  Playback playback;
  bool truthShown = false;
  bool helpShown = false;
  bool legendShown = true; // the window's panel: the legend under the status
  bool treeShown = false;  // the calls as a tree: arcs on the map, a list in the panel
  bool asking = false;     // a press asks which call drew what is there
  Provenance asked;        // the last answer
  int exportAsked = 0;     // keyExportSvg or keyExportGif, until the screen is given the file
  bool dragging = false;
  bool scrubbing = false; // a press on the timeline holds the steps
  // Editing: a press near a vertex takes hold of it, a click on an edge
  // turns it into a wall or an opening.
  bool editing = false;
  int grabbed = -1;    // the vertex being moved
  bool onEdge = false; // the press was on pressedEdge
  bool movedSincePress = false;
  Edge pressedEdge;
  EditTool tool = EditTool::move;
  std::string editSaid; // what the last edit did, or why it was refused
  EditHistory history;
  unsigned worldVersion = 0; // counts the edits, undos and redos
  SaveState saving;          // w in the window
  // What checking the world finds, once told (setFindings): the triangles
  // it flags, the findings on each, and those on the one last pressed on.
  std::vector<int> flagged;
  std::vector<std::string> flaggedWhy;
  std::string pointedFinding;
};

// The triangles a check of the world flags, and why each: drawn on the map,
// and said when one is pressed on.
void setFindings(Explorer& explorer, std::vector<int> triangles, std::vector<std::string> why);

// Precondition: the world is linked and the screen (the canvas) is open.
Explorer startExplorer(const std::string& worldName, Vec2D start);

// Moves the eye to at and sweeps its frame afresh (with the sweeps the view
// asks for); a step stays in range.
void placeEye(Explorer& explorer, Vec2D at);

// The world point under a pixel of the map: the pixel's centre.
Vec2D eyeAtPixel(int x, int y);

// What one event does; false when it ends the explorer (q, Escape, close).
bool handleEvent(Explorer& explorer, const ExplorerEvent& event);

// How long until playing makes its next call, or -1 when not playing; and
// that call.
int msToNextCall(const Explorer& explorer);
void playNextCall(Explorer& explorer);

// "trimaze-tool explore: FILE".
std::string explorerTitle(const Explorer& explorer);

// "eye=X,Y&step=K&truth=1&sweep=S" (step and truth only when on, the sweep
// only when not the designed one): what a view is,
// with each coordinate as text that reads back as the same float.
std::string explorerState(const Explorer& explorer);
