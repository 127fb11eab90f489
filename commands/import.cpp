// import: an OBJ floor from a modelling or navigation-mesh tool as a world
// file, with what check finds in it and where the eye starts.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "mesh_io/obj_file.h"
#include "meshes/mesh_check.h"
#include "meshes/start_place.h"
#include "tool_words/tool.h"
#include "world/text/float_text.h"

namespace {

const Option importOptionTable[] = {
    {.name = "-o",
     .value = "FILE",
     .help = "write the world to FILE (default: standard output, and the report to standard error)",
     .kind = ValueKind::file},
    {.name = "--plane",
     .value = "P",
     .help = "the plane the floor lies in: xy, xz (y-up files) or yz; auto (the default) takes the one it is flat "
             "in. Its first axis runs across the map, its second down it. Flat: the third coordinate spreads no more "
             "than 0.001 of the floor's width",
     .kind = ValueKind::choice,
     .choices = "auto xy xz yz"},
    {.name = "--fit",
     .help = "scale and move the floor into the map (128 x 96 units less a margin of 4) and print the transform; "
             "else coordinates stay"},
    {.name = "--weld",
     .value = "EPS",
     .help = "vertices within EPS of an earlier one in the plane (in the file's units) become that one (default "
             "1e-05)"},
};

// Starts from the defaults of ObjImportOptions and changes only what the command line names;
// without --weld the distance there stands.
ObjImportOptions importOptions(const Arguments& args) {
  ObjImportOptions options;
  const std::string plane = args.get("--plane", "auto");
  // floorPlaneNamed stores the plane through its second argument and returns false for a name it
  // doesn't know.
  if (!floorPlaneNamed(plane, options.plane))
    throw UsageError{"--plane takes auto, xy, xz or yz, not \"" + plane + "\""};
  options.fit = args.has("--fit");
  if (args.has("--weld")) {
    const std::string text = args.get("--weld", "");
    char* end = nullptr;
    options.weld = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it can't use, so the whole text is taken only if end
    // reaches its last byte: "0.5mm" stops after 0.5 and is refused. Empty text would pass that
    // test, as end then equals both start and finish, and so has its own. isfinite turns away
    // "inf", "nan" and numbers too large for a double, which strtod accepts. Zero is allowed.
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(options.weld) || options.weld < 0)
      throw UsageError{"--weld takes a distance of 0 or more, not \"" + text + "\""};
  }
  return options;
}

// Tells the user beforehand where the explorer will begin: at the default position when a triangle
// holds it, otherwise at the place startPlace has chosen.
std::string startLine(const StartPlace& start) {
  const std::string position =
      "the start position (" + floatText(defaultStartX) + ", " + floatText(defaultStartY) + ")";
  if (start.atDefault) return position + " lies in triangle " + std::to_string(start.triangle);
  return position + " lies in no triangle, so the explorer will put the eye at (" + floatText(start.eye.x) + ", " +
         floatText(start.eye.y) + "), the centroid of the largest triangle";
}

// What check says of the world, and where the eye starts in it.
void reportWorld(std::FILE* report, const std::string& shown, const WorldLines& lines) {
  // The check works on the lines handed in, while startPlace takes no argument and answers for the
  // world read last. importCommand must therefore have read the new world back before calling
  // this.
  printCheckReport(report, shown, checkMesh(lines), false);
  std::fprintf(report, "%s: %s\n", shown.c_str(), startLine(startPlace()).c_str());
}

} // namespace

const Command importCommandLine = {
    .name = "trimaze-tool import",
    .summary = "make a world of the floor in a Wavefront OBJ file",
    .operands = "FILE.obj",
    .options = importOptionTable,
    .conflicts = {},
    .about = "Makes a world file of the floor in a Wavefront OBJ file: its faces become\n"
             "triangles (a convex polygon cut as a fan, any other by ear clipping), all listed\n"
             "counter-clockwise on the screen; its boundary edges become walls, and so does\n"
             "every edge an OBJ line element (l) runs along. Vertices no face uses are left\n"
             "out; the rest, and the faces, keep the file's order. Normals, texture\n"
             "coordinates, groups and materials are read past. Then prints the world's size,\n"
             "what check finds in it, and where the start position (15, 55) lies.\n"
             "A file that makes no floor (not OBJ, a face naming a vertex the file lacks, a\n"
             "face with no area, an edge of three faces, faces over one another, a floor\n"
             "that is not flat or too big for 100 vertices and 200 triangles) is refused\n"
             "with one line.\n",
    .epilogue = "",
    .operandKind = ValueKind::file,
};

int importCommand(const Arguments& args) {
  if (args.operands.size() != 1) throw UsageError{"import takes one OBJ file"};
  const ObjImportOptions options = importOptions(args);
  const std::string& path = args.operands[0];
  const ObjImport made = importObjFile(path, options);
  // The reason for a refusal travels inside made, and objRefusal words it together with the file's
  // name.
  if (!made.outcome.ok) throw ToolError{objRefusal(shownName(path), made)};
  // Read back as the program will read it before anything is written.
  WorldLines lines{};
  // The read does three jobs: it proves that the text is a world the program accepts, fills lines
  // for the check report, and makes this the current world for startPlace. As a failure throws
  // before the write, an existing output file is left as it was.
  const ReadResult back = readWorldText(made.worldText, &lines);
  if (!back.ok) throw ToolError{shownName(path) + ": the world made does not read back: " + back.message};
  const std::string out = args.get("-o", "-");
  writeTextFile(out, made.worldText);
  // When the world itself goes to standard output, the report moves to standard error so that the
  // two don't mix in a pipe. With -o the report can have standard output to itself.
  std::FILE* report = out == "-" ? stderr : stdout;
  for (const std::string& line : importSummary(shownName(path), made)) std::fprintf(report, "%s\n", line.c_str());
  reportWorld(report, out == "-" ? "<stdout>" : printableName(out), lines);
  return 0;
}
