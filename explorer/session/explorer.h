// The explorer's state, in parts: the eye's frame (the record's room makes
// it), what is shown of it and how the steps stand (the session's), what
// presses mean now, and the edit, the save and the check's findings (the
// editing room's). A new feature adds a field to the part it belongs to.
#pragma once

#include <string>

#include "explorer/editing/edit_state.h"
#include "explorer/editing/findings.h"
#include "explorer/editing/save.h"
#include "explorer/record/provenance.h"
#include "explorer/record/swept_frame.h"
#include "explorer/session/playback.h"

// What the picture shows beside the frame.
struct Shown {
  SweepView sweep = SweepView::designed;
  bool truth = false;
  bool help = false;
  bool legend = true; // the window's panel: the legend under the status
  bool tree = false;  // the calls as a tree: arcs on the map, a list in the panel
};

// What the next press or drag means, and what waits for the screen.
struct Input {
  bool asking = false;    // a press asks which call drew what is there
  bool dragging = false;  // the eye follows the mouse
  bool scrubbing = false; // a press on the timeline holds the steps
  int exportAsked = 0;    // keyExportSvg, keyExportGif or keyExportObj, until the screen is given the file
};

struct Explorer {
  std::string worldName; // as the title and status show it
  Vec2D start;           // where Home puts the eye back
  SweptFrame frame;
  Shown shown;
  Playback playback;
  Input input;
  EditState edit;
  SaveState saving;      // w in the window
  FindingMarks findings; // what checking the world finds, once told
  Provenance asked;      // the last answer to "which call"
};
