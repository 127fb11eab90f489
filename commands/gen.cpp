// gen: a grid maze as a world file.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "meshes/maze.h"
#include "tool_words/tool.h"

namespace {

const Option genOptions[] = {
    {.name = "--cols", .value = "C", .help = "cells across, 1 to 99", .required = true},
    {.name = "--rows", .value = "R", .help = "cells down, 1 to 99", .required = true},
    {.name = "--cell", .value = "SIZE", .help = "side of a cell in world units (default 12; 5 pixels a unit)"},
    {.name = "--origin",
     .value = "X,Y",
     .help = "top-left corner (default: placed so that the start position (15, 55) lies inside a triangle of the "
             "first column and, with the default cell, no position the keys reach is on an edge)"},
    {.name = "--seed", .value = "S", .help = "seed of the random walk, 0 to 4294967295 (default 1)"},
    {.name = "--loops",
     .value = "N",
     .help = "knock N more inner walls through, for rooms and walls that stand free (default 0: exactly one way "
             "between two cells)"},
    {.name = "-o", .value = "FILE", .help = "write to FILE instead of standard output", .kind = ValueKind::file},
};

} // namespace

const Command genCommandLine = {
    .name = "trimaze-tool gen",
    .summary = "write a grid maze world",
    .operands = "",
    .options = genOptions,
    .conflicts = {},
    .about = "Writes a grid maze of C x R cells as a world file: each cell two triangles listed\n"
             "counter-clockwise on the screen, carved by a random walk from seed S, so the same\n"
             "seed always gives the same maze. (C + 1) x (R + 1) must be at most 100 vertices and\n"
             "2 x C x R at most 200 triangles.\n",
};

int genCommand(const Arguments& args) {
  // gen reads no world, so a stray operand is refused instead of being silently passed over by
  // someone who meant it as the output file.
  if (!args.operands.empty()) throw UsageError{"gen takes no file; use -o FILE"};
  MazePlan plan;
  // These ranges bound each number alone, so 99 by 99 gets past them; the plan as a whole is
  // judged by mazeProblem below. By the limits in the help, 9 by 9 just fits with 10 x 10 = 100
  // vertices and 162 triangles, while 10 by 9 would need 110 vertices.
  plan.cols = static_cast<int>(parseWhole(args.get("--cols", ""), "--cols", 1, 99));
  plan.rows = static_cast<int>(parseWhole(args.get("--rows", ""), "--rows", 1, 99));
  // The upper bound is the largest 32-bit unsigned value, so the cast loses nothing.
  plan.seed = static_cast<std::uint32_t>(parseWhole(args.get("--seed", "1"), "--seed", 0, 4294967295L));
  plan.loops = static_cast<int>(parseWhole(args.get("--loops", "0"), "--loops", 0, 1000));
  if (args.has("--cell")) {
    // Borrows the point parser for a single number: "12" becomes "12,0", and only x is kept.
    // Without --cell the plan keeps its own default.
    const Vec2D cell = parsePoint(args.get("--cell", "") + ",0", "--cell");
    plan.cell = cell.x;
  }
  if (args.has("--origin")) {
    plan.origin = parsePoint(args.get("--origin", ""), "--origin");
    // A separate flag is needed because no coordinate can mean "not given": 0,0 is an origin one
    // may ask for.
    plan.originGiven = true;
  }
  const std::string problem = mazeProblem(plan);
  // Thrown as wrong usage, since the fault lies in the numbers asked for, and before anything is
  // generated or written.
  if (!problem.empty()) throw UsageError{problem};
  writeTextFile(args.get("-o", "-"), generateMaze(plan));
  return 0;
}
