// export: a world's floor as a Wavefront OBJ file, for modelling and
// navigation-mesh tools.
#include <string>
#include <vector>

#include "mesh_io/obj_export.h"
#include "tools/tool.h"

namespace {

// The options, in one place for the argument parser.
const std::vector<std::string> exportValueOptions = {"-o"};
// Export has no options without a value, but parseArguments still wants the list.
const std::vector<std::string> exportFlags = {};

const char* const exportHelp = "usage: trimaze-tool export [FILE] [-o FILE.obj]\n"
                               "\n"
                               "Writes the world in FILE (default world.txt, - for standard input) as a\n"
                               "Wavefront OBJ file: its vertices at z = 0, its triangles as faces in their order,\n"
                               "and each wall as a line element (l), the boundary's included. Every coordinate\n"
                               "reads back as the same float, so import gives back the same vertices, triangles\n"
                               "and wall flags.\n"
                               "\n"
                               "  -o FILE.obj    write to FILE.obj instead of standard output\n";

} // namespace

int exportCommand(const std::vector<std::string>& words) {
  if (printedHelp(words, exportHelp)) return 0;
  const Arguments args = parseArguments(words, exportValueOptions, exportFlags);
  // Must come before the export: linkedWorldObj takes no arguments, so the world reaches it
  // through the program's shared tables and not through a value returned here.
  loadWorldFile(worldPath(args));
  // The "-" used when -o is absent stands for standard output, as the help says, so one call
  // serves both ways of writing and there is no separate branch for the terminal.
  writeTextFile(args.get("-o", "-"), linkedWorldObj());
  return 0;
}
