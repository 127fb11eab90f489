// The explorer's state, in parts: the eye's frame (the record's room makes
// it), what is shown of it, how the map is viewed and how the steps stand
// (the session's), what presses mean now, and the edit, the save and the
// check's findings (the editing room's). A new feature adds a field to the
// part it belongs to.
#pragma once

#include <string>

#include "explorer/editing/edit_state.h"
#include "explorer/editing/findings.h"
#include "explorer/editing/save.h"
#include "explorer/picture/map.h"
#include "explorer/record/provenance.h"
#include "explorer/record/swept_frame.h"
#include "explorer/session/playback.h"

// What the picture shows beside the frame.
struct Shown {
  SweepView sweep = SweepView::designed;
  bool truth = false;
  bool help = false;
  bool legend = true;      // the window's panel: the legend under the status
  bool tree = false;       // the calls as a tree: arcs on the map, a list in the panel
  bool allColours = false; // the window's legend: every entry, not only those of what is shown
  int legendScroll = 0;    // the window's legend: rows scrolled past, when it runs off the panel
};

// How the map is viewed: magnified and placed (the program's own view until
// zoomed, or fitted to a world of one's own), and where the opening put
// the eye when the start asked for lay in no triangle.
struct Viewing {
  MapView map;
  std::string placed; // what the opening did to the eye, while it stays there; or ""
};

// What the next press or drag means, and what waits for the screen.
struct Input {
  bool asking = false;      // a press asks which call drew what is there
  bool dragging = false;    // the eye follows the mouse
  bool scrubbing = false;   // a press on the timeline holds the steps
  bool panning = false;     // a press in empty space holds the map: a drag moves it
  int heldX = 0, heldY = 0; // where the pointer held the map last
  int exportAsked =
      0; // an export key (SVG or GIF, explained or not, or the world as OBJ), until the screen has the file
};

struct Explorer {
  std::string worldName; // as the title and status show it
  Vec2D start;           // where Home puts the eye back
  SweptFrame frame;
  Shown shown;
  Viewing viewing;
  Playback playback;
  Input input;
  EditState edit;
  SaveState saving;      // w in the window
  FindingMarks findings; // what checking the world finds, once told
  Provenance asked;      // the last answer to "which call"
};
