#include "app/startup.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "generated/version.h"

#include "world/reader.h"
#include "world/topology.h"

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

int startUp(const char* fileName) {
  eye = Vec2D(15, 55);
  announce("reading world...\n");
  const ReadResult read = readWorld(fileName);
  if (!read.ok) {
    std::fprintf(stderr, "trimaze: %s\n", describeReadError(fileName, read).c_str());
    if (read.message == std::string("cannot open: ") + std::strerror(ENOENT)) suggestBundledWorld();
    return 1;
  }
  announce("finding neighbors...\n");
  computeNeighbors();
  announce("correcting walls...\n");
  correctWalls();
  return 0;
}
