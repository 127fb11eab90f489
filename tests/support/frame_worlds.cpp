/*
 * Builds the list of named world texts from constants, a bundled file and generated meshes, made
 * anew on every call, with the example both first and last.
 */
#include "tests/support/frame_worlds.h"

#include "meshes/maze.h"
#include "meshes/stress_worlds.h"
#include "tests/support/process.h"
#include "tests/support/worlds.h"

namespace {

std::string smallMaze() {
  MazePlan plan;
  plan.cols = 6, plan.rows = 5, plan.seed = 7, plan.loops = 3;
  return generateMaze(plan);
}

} // namespace

// Each text is an owned string, while the names are literals that outlive the list.
std::vector<NamedWorld> worldsMetOneAfterAnother() {
  return {
      {"example", exampleWorld},
      {"demo", readFile(WORLDS_DIR "/demo/world.txt")},
      {"room", roomWorld},
      {"generated maze", smallMaze()},
      {"capacity maze", capacityMaze()},
      {"hall filling the screen", hallWorld(11, 7, Vec2D(0, 0), 11, 0.3f, 2)},
      {"fan larger than the screen", fanWorld(40, Vec2D(64, 48), 400, 3)},
      {"example again", exampleWorld},
  };
}
