#include "app/startup.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "generated/version.h"

#include "world/text/reader.h"
#include "world/topology.h"

namespace {

const Option trimazeOptions[] = {
    {.name = "--sweep",
     .value = "S",
     .help = "the sweep to run: designed (the default), or sound, which mends where the designed one can miss a "
             "visible triangle (trimaze-tool coverage shows where); the window's title says when the sound one runs",
     .kind = ValueKind::choice,
     .choices = "designed sound"},
};

} // namespace

const Command trimazeCommandLine = {
    .name = "trimaze",
    .summary = "a visibility sweep through a maze of triangles, seen from above",
    .operands = "[FILE]",
    .options = trimazeOptions,
    .conflicts = {},
    .about = "Shows a visibility sweep through a maze whose floor is a mesh of triangles, seen\n"
             "from above. Reads the maze from FILE, or from world.txt in the current folder\n"
             "(- reads standard input), and draws it in a window: the triangles the sweep\n"
             "reaches from the eye filled dark grey, and the walls it meets sampled as light\n"
             "magenta columns.\n"
             "\n"
             "keys: 8 2 4 6 move the eye up, down, left and right (keypad or top row);\n"
             "q quits, as does closing the window.\n",
    .epilogue = "exit status: 0 when ended with q, 1 for a world or screen that cannot be used,\n"
                "2 for wrong usage\n",
};

// Each line is flushed before its stage starts, so the last line shown
// names the stage in progress.
// A line that cannot be written (a full disk, a closed pipe) ends the
// program with status 1 rather than going on as if it had been shown.
static void announce(const char* stage) {
  if (std::fputs(stage, stdout) >= 0 && std::fflush(stdout) == 0) return;
  std::fprintf(stderr, "trimaze: cannot write to standard output: %s\n", std::strerror(errno));
  std::exit(1);
}

const char* bundledWorldsFolder() {
  for (const char* folder : {TRIMAZE_WORLDS_DIR, TRIMAZE_SOURCE_WORLDS_DIR}) {
    const std::string demo = std::string(folder) + "/demo/world.txt";
    if (access(demo.c_str(), R_OK) == 0) return folder;
  }
  return nullptr;
}

// A world that is not there is most often a first start in the wrong
// folder: say how to start on a world that is.
static void suggestBundledWorld() {
  if (const char* folder = bundledWorldsFolder())
    std::fprintf(stderr, "trimaze: to start on a bundled world: trimaze %s/demo/world.txt\n", folder);
}

const char* worldShownAs(const char* fileName) { return std::strcmp(fileName, "-") == 0 ? "<stdin>" : fileName; }

int startUp(const char* fileName) {
  eye = Vec2D(15, 55);
  announce("reading world...\n");
  const ReadResult read = std::strcmp(fileName, "-") == 0 ? readWorldStream(0) : readWorld(fileName);
  if (!read.ok) {
    std::fprintf(stderr, "trimaze: %s\n", describeReadError(worldShownAs(fileName), read).c_str());
    if (read.message == std::string("cannot open: ") + std::strerror(ENOENT)) suggestBundledWorld();
    return 1;
  }
  announce("finding neighbors...\n");
  computeNeighbors();
  announce("correcting walls...\n");
  correctWalls();
  return 0;
}
