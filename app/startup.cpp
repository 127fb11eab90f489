#include "app/startup.h"

#include <cstdio>

#include "world/reader.h"
#include "world/topology.h"

// Each line is flushed before its stage starts, so the last line shown
// names the stage in progress.
static void announce(const char* stage) {
  std::fputs(stage, stdout);
  std::fflush(stdout);
}

int startUp(const char* fileName) {
  eye = Vec2D(15, 55);
  announce("reading world...\n");
  const ReadResult read = readWorld(fileName);
  if (!read.ok) {
    std::fprintf(stderr, "trimaze: %s\n", describeReadError(fileName, read).c_str());
    return 1;
  }
  announce("finding neighbors...\n");
  computeNeighbors();
  announce("correcting walls...\n");
  correctWalls();
  return 0;
}
