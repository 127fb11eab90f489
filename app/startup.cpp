#include "app/startup.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "generated/version.h"

#include "world/reader.h"
#include "world/topology.h"

// Each line is flushed before its stage starts, so the last line shown
// names the stage in progress.
static void announce(const char* stage) {
  std::fputs(stage, stdout);
  std::fflush(stdout);
}

// A world that is not there is most often a first start in the wrong
// folder: say how to start on a world that is.
static void suggestBundledWorld() {
  for (const char* folder : {TRIMAZE_WORLDS_DIR, TRIMAZE_SOURCE_WORLDS_DIR}) {
    const std::string demo = std::string(folder) + "/demo/world.txt";
    if (access(demo.c_str(), R_OK) != 0) continue;
    std::fprintf(stderr, "trimaze: to start on a bundled world: trimaze %s\n", demo.c_str());
    return;
  }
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
