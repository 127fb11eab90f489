// trimaze: a top-down view of a visibility sweep through a triangle maze.
// Reads "world.txt" from the current folder, or the world file it is given.
#include <cstdio>
#include <string>
#include <vector>

#include "app/frame.h"
#include "app/startup.h"
#include "cli/run.h"
#include "generated/version.h"
#include "view/sweep_choice.h"

namespace {

// Where the bundled worlds are on this machine, for the end of the help.
std::string bundledWorldsLine() {
  if (const char* folder = bundledWorldsFolder())
    return "\nbundled worlds: " + std::string(folder) + " (for example trimaze " + folder + "/demo/world.txt)\n";
  return std::string("\nbundled worlds: none found (an install puts them in ") + TRIMAZE_WORLDS_DIR + ")\n";
}

int runTrimaze(const Arguments& args) {
  if (args.operands.size() > 1) throw UsageError{"give one world file at most"};
  SweepKind kind = SweepKind::designed;
  const std::string sweep = args.get("--sweep", "designed");
  if (!sweepKindNamed(sweep, kind)) throw UsageError{"--sweep takes designed or sound, not \"" + sweep + "\""};
  chooseSweep(kind);
  const char* world = args.operands.empty() ? "world.txt" : args.operands[0].c_str();
  const int status = startUp(world);
  if (status != 0) return status;
  displayLoop(worldShownAs(world));
}

} // namespace

int main(int argc, char** argv) {
  return runCommand(trimazeCommandLine, std::vector<std::string>(argv + 1, argv + argc), runTrimaze, "",
                    bundledWorldsLine());
}
