// The editor's part of the explorer: whether it is open, what a press does
// with it, what the last edit did, and every state the world has been in.
#pragma once

#include <string>

#include "explorer/editing/editor.h"
#include "world/text/reader.h"

// What a press on the map does while editing: takes hold of a vertex or
// toggles an edge (move), adds a vertex there, or deletes what is there.
enum class EditTool { move, add, remove };

struct EditState {
  bool on = false; // the editor is open
  EditTool tool = EditTool::move;
  // A press near a vertex takes hold of it, a click on an edge turns it
  // into a wall or an opening.
  int grabbed = -1;    // the vertex being moved
  bool onEdge = false; // the press was on pressedEdge
  bool movedSincePress = false;
  Edge pressedEdge;
  std::string said; // what the last edit did, or why it was refused
  EditHistory history;
  unsigned worldVersion = 0; // counts the edits, undos and redos
  // The file the world was read from, as check needs it until the first edit.
  bool fileRead = false;
  WorldLines asRead{};
};

// Opens or closes the editor; either way nothing stays held.
void setEditing(EditState& edit, bool on);
