// Saving the edited world from the explorer's window (w): over the file it
// was opened from once w is pressed twice in a row (and once more when the
// file has changed since it was read), else into a new file beside it,
// never over one that is there. Either way the file is written whole or
// not at all, and the notes after the world's end in the file it replaces
// are kept.
#pragma once

#include <string>

#include "files/stamp.h"

struct SaveState {
  bool overwriteAsked = false; // the last key was a w that asked to overwrite
  FileStamp askedOver;         // the file as it stood when w asked
  std::string said;            // what the status line says of saving, or ""
};

// What a press of w does; worldName is the file the world came from
// ("<stdin>" or a generated world's name when it came from no file).
// Precondition: the world is linked.
void pressSave(SaveState& state, const std::string& worldName);

// Any other key: a w after it asks again.
inline void otherKey(SaveState& state) { state.overwriteAsked = false; }
