// The explorer in the page: the world file the page wrote, under its own
// The explorer in the page: the world file the page wrote, under its own
// name (an OBJ floor, NAME.obj, is imported as trimaze-tool import makes
// it), or a maze made from "--gen=COLS,ROWS,SEED,LOOPS"; the eye to start
// from ("X,Y"; none or "": 15,55, or inside a world that lies elsewhere); keys to apply
// first (how a link reproduces a step and the truth shown); and the map's
// view, as the link's "view=SCALE,LEFT,TOP" has it. "--print-gen=C,R,S,L"
// only writes that maze's file to standard output.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "explorer/drive/run.h"
#include "explorer/session/session.h"
#include "mesh_io/obj_file.h"
#include "meshes/maze.h"
#include "view/draw.h"
#include "world/text/reader.h"
#include "world/topology.h"

namespace {

// The maze "--gen=C,R,S,L" asks for, as trimaze-tool gen makes it, from the
// text after "--gen="; "" when the numbers make none.
std::string generated(const char* sizes) {
  MazePlan plan;
  long numbers[4] = {0, 0, 0, 0};
  if (std::sscanf(sizes, "%ld,%ld,%ld,%ld", &numbers[0], &numbers[1], &numbers[2], &numbers[3]) != 4) return "";
  if (numbers[0] < 1 || numbers[0] > 99 || numbers[1] < 1 || numbers[1] > 99 || numbers[2] < 0 || numbers[3] < 0 ||
      numbers[3] > 1000)
    return "";
  plan.cols = static_cast<int>(numbers[0]), plan.rows = static_cast<int>(numbers[1]);
  plan.seed = static_cast<std::uint32_t>(numbers[2]), plan.loops = static_cast<int>(numbers[3]);
  return mazeProblem(plan).empty() ? generateMaze(plan) : "";
}

} // namespace

int main(int argc, char** argv) {
  std::string world = argc > 1 ? argv[1] : "world.txt";
  // The page's trimaze mode has no maze generator of its own: it asks here.
  if (world.rfind("--print-gen=", 0) == 0) {
    const std::string text = generated(world.c_str() + 12);
    std::fputs(text.c_str(), stdout);
    return text.empty() ? 1 : 0;
  }
  std::string refused;
  WorldLines asRead{};
  if (world.rfind("--gen=", 0) == 0) {
    const std::string text = generated(world.c_str() + 6);
    if (text.empty()) {
      std::fprintf(stderr, "trimaze explore: no maze of %s cells (columns and rows fit the tables?)\n",
                   world.c_str() + 6);
      return 1;
    }
    world = "maze.txt";
    const ReadResult r = readWorldText(text, &asRead);
    if (!r.ok) refused = describeReadError(world.c_str(), r);
  } else {
    refused = readWorldOrFloor(world, world, &asRead);
  }
  if (!refused.empty()) {
    std::fprintf(stderr, "%s\n", refused.c_str());
    return 1;
  }
  Vec2D start(15, 55);
  if (argc > 2 && argv[2][0]) {
    char* end = nullptr;
    start.x = std::strtof(argv[2], &end);
    start.y = *end == ',' ? std::strtof(end + 1, nullptr) : 55.0f;
    if (!std::isfinite(start.x) || !std::isfinite(start.y)) {
      std::fprintf(stderr, "trimaze explore: the eye %s is not a point of finite numbers\n", argv[2]);
      return 1;
    }
  }
  MapView view;
  if (argc > 4 && *argv[4] && !readView(argv[4], view)) {
    std::fprintf(stderr, "trimaze explore: the view %s is not SCALE,LEFT,TOP of the map\n", argv[4]);
    return 1;
  }
  computeNeighbors();
  correctWalls();
  graphicsMode();
  const std::string error = runExplorer(openedName(world, world), start, argc > 3 ? argv[3] : "", nullptr,
                                        argc > 4 && *argv[4] ? &view : nullptr, &asRead);
  if (!error.empty()) std::fprintf(stderr, "trimaze explore: %s\n", error.c_str());
  return error.empty() ? 0 : 1;
}
