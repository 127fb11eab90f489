// The explorer in the page: the world file the page wrote, under its own
// name, the eye to start from ("X,Y", default 15,55), and keys to apply
// first (how a link reproduces a step and the truth shown).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "explorer/run.h"
#include "view/draw.h"
#include "world/reader.h"
#include "world/topology.h"

int main(int argc, char** argv) {
  const char* world = argc > 1 ? argv[1] : "world.txt";
  Vec2D start(15, 55);
  if (argc > 2) {
    char* end = nullptr;
    start.x = std::strtof(argv[2], &end);
    start.y = *end == ',' ? std::strtof(end + 1, nullptr) : 55.0f;
  }
  const ReadResult r = readWorldFile(world);
  if (!r.ok) {
    std::fprintf(stderr, "%s\n", describeReadError(world, r).c_str());
    return 1;
  }
  computeNeighbors();
  correctWalls();
  graphicsMode();
  const std::string error = runExplorer(world, start, argc > 3 ? argv[3] : "");
  if (!error.empty()) std::fprintf(stderr, "trimaze explore: %s\n", error.c_str());
  return error.empty() ? 0 : 1;
}
