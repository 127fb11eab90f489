// gen: a grid maze as a world file.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "meshes/maze.h"
#include "tools/tool.h"

namespace {

const char* const genHelp = "usage: trimaze-tool gen --cols C --rows R [--cell SIZE] [--origin X,Y] [--seed S]\n"
                            "                        [--loops N] [-o FILE]\n"
                            "\n"
                            "Writes a grid maze of C x R cells as a world file: each cell two triangles listed\n"
                            "counter-clockwise on the screen, carved by a random walk from seed S, so the same\n"
                            "seed always gives the same maze. (C + 1) x (R + 1) must be at most 100 vertices and\n"
                            "2 x C x R at most 200 triangles.\n"
                            "\n"
                            "  --cols C       cells across (required)\n"
                            "  --rows R       cells down (required)\n"
                            "  --cell SIZE    side of a cell in world units (default 12; 5 pixels a unit)\n"
                            "  --origin X,Y   top-left corner (default: placed so that the start position\n"
                            "                 (15, 55) lies inside a triangle of the first column and, with\n"
                            "                 the default cell, no position the keys reach is on an edge)\n"
                            "  --seed S       seed of the random walk, 0 to 4294967295 (default 1)\n"
                            "  --loops N      knock N more inner walls through, for rooms and walls that\n"
                            "                 stand free (default 0: exactly one way between two cells)\n"
                            "  -o FILE        write to FILE instead of standard output\n";

} // namespace

// Gathers the options into a MazePlan, has the plan checked as a whole, and then writes the maze.
// Nothing is written before all the checks have passed.
int genCommand(const std::vector<std::string>& words) {
  if (printedHelp(words, genHelp)) return 0;
  const Arguments args =
      parseArguments(words, {"--cols", "--rows", "--cell", "--origin", "--seed", "--loops", "-o"}, {});
  if (!args.positional.empty()) throw UsageError{"gen takes no file; use -o FILE"};
  if (!args.has("--cols") || !args.has("--rows")) throw UsageError{"gen needs --cols and --rows"};
  MazePlan plan;
  // These ranges look at each number alone. 99 by 99 passes here although it would need 100 x 100
  // = 10000 vertices, far over the 100 the help allows, so the size as a whole is left to
  // mazeProblem below.
  plan.cols = static_cast<int>(parseWhole(args.get("--cols", ""), "--cols", 1, 99));
  plan.rows = static_cast<int>(parseWhole(args.get("--rows", ""), "--rows", 1, 99));
  // The upper end is the largest 32-bit unsigned number, so the cast loses nothing.
  plan.seed = static_cast<std::uint32_t>(parseWhole(args.get("--seed", "1"), "--seed", 0, 4294967295L));
  plan.loops = static_cast<int>(parseWhole(args.get("--loops", "0"), "--loops", 0, 1000));
  if (args.has("--cell")) {
    // Borrows the point parser for a single number: "12" is read as the point "12,0", and its x is
    // the cell size. Errors still name --cell.
    const Vec2D cell = parsePoint(args.get("--cell", "") + ",0", "--cell");
    plan.cell = cell.x;
  }
  if (args.has("--origin")) {
    plan.origin = parsePoint(args.get("--origin", ""), "--origin");
    // Told apart by a flag, because no value of origin could stand for "not given": each point is
    // one the user may ask for.
    plan.originGiven = true;
  }
  // Comes before generateMaze, so a plan that cannot be built ends as a usage error with its
  // reason.
  const std::string problem = mazeProblem(plan);
  if (!problem.empty()) throw UsageError{problem};
  const std::string text = generateMaze(plan);
  if (!args.has("-o")) {
    std::fputs(text.c_str(), stdout);
    return 0;
  }
  writeTextFile(args.get("-o", ""), text);
  return 0;
}
