// What trimaze-tool explore is asked for, read from its words the same way
// by the tool (which writes pictures and replays sessions itself) and by
// the window program it hands a window to, which takes only the window's
// options.
#pragma once

#include <string>
#include <vector>

#include "cli/arguments.h"
#include "world/text/reader.h"
#include "world/world.h"

struct ExploreRequest {
  std::string path;       // the world file or OBJ floor, "-" for standard input
  Vec2D start;            // the eye at the start, when --eye gives it
  std::string keys;       // pressed first: the sweep chosen, then --keys
  std::string snapshot;   // --snapshot OUT.png, or "" for a window
  bool mapOnly = false;   // --map-only: the snapshot's map alone, as render's frames are
  std::string record;     // --record FILE: the window's session written there
  std::string session;    // --session FILE: replayed without a window
  std::string expect;     // --expect FILE: what an earlier replay printed
  std::string gif;        // --gif OUT.gif: the steps as an animation
  long from = 0, to = -1; // --from K, --to L: the steps it runs over (-1: to the last)
  long delayMs = 200;     // --delay MS: each frame's time
  std::string svg;        // --svg OUT.svg: the map as a picture of shapes
  bool explain = false;   // --explain: the GIF and the SVG show what the screen does, with a caption
};

// The window program's command line: the options of explore that a
// window uses, and no others.
extern const Command exploreWindowCommandLine;

// The request args make, read against explore's table or the window's;
// throws UsageError for values it cannot use.
ExploreRequest exploreRequest(const Arguments& args);

// The window program's words for what args asks of a window.
std::vector<std::string> windowWords(const Arguments& args);

// Reads and links the world at path: a world file, or an OBJ floor
// imported as trimaze-tool import makes it by default; throws ToolError
// with the one line that says why not. Returns the explorer's name for it;
// with asRead, the lines the world was read with.
std::string loadExploredWorld(const std::string& path, WorldLines* asRead = nullptr);
