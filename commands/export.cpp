// export: a world's floor as a Wavefront OBJ file, for modelling and
// navigation-mesh tools.
#include <string>
#include <vector>

#include "mesh_io/obj_export.h"
#include "tool_words/tool.h"

namespace {

const Option exportOptionTable[] = {
    {.name = "-o",
     .value = "FILE.obj",
     .help = "write to FILE.obj instead of standard output",
     .kind = ValueKind::file},
};

} // namespace

const Command exportCommandLine = {
    .name = "trimaze-tool export",
    .summary = "write a world's floor as a Wavefront OBJ file",
    .operands = "[FILE]",
    .options = exportOptionTable,
    .conflicts = {},
    .about = "Writes the world in FILE (default world.txt, - for standard input) as a\n"
             "Wavefront OBJ file: its vertices at z = 0, its triangles as faces in their order,\n"
             "and each wall as a line element (l), the boundary's included. Every coordinate\n"
             "reads back as the same float, so import gives back the same vertices, triangles\n"
             "and wall flags.\n",
};

// Nothing is passed between the two calls: linkedWorldObj takes no argument and works on the world
// that loadWorldFile has put in shared state, so the load has to come first.
int exportCommand(const Arguments& args) {
  loadWorldFile(worldPath(args));
  // Without -o the path is "-", which stands for standard output, so the OBJ text can be piped
  // straight into another tool.
  writeTextFile(args.get("-o", "-"), linkedWorldObj());
  return 0;
}
