// check: what the program would refuse, and what it accepts but that
// breaks what the sweep relies on, compiler-style.
#include <cstdio>
#include <string>
#include <vector>

#include "meshes/mesh_check.h"
#include "tools/tool.h"

namespace {

// Reads one world, judges its mesh and prints what it finds in a compiler's manner, with a summary
// line and an exit status. checkCommand passes the WorldLines gathered by the reader on to
// checkMesh, so the mesh is judged only after a successful read; a refused world ends the run
// there with one error. Findings about the mesh count all as warnings or, under --strict, all as
// errors.
const char* const checkHelp = "usage: trimaze-tool check [FILE] [--strict]\n"
                              "\n"
                              "Reads FILE (default world.txt, - for standard input) with trimaze's own reader\n"
                              "and reports, as FILE:LINE: error: ... what trimaze would refuse, and as\n"
                              "FILE:LINE: warning: ... what it accepts but the sweep cannot rely on: triangles\n"
                              "listed clockwise or with no area, a vertex named twice in a triangle, an edge of\n"
                              "more than two triangles, two triangles running a shared edge the same way, walls\n"
                              "of zero length, shared edges whose two sides disagree in the file, vertices no\n"
                              "triangle uses, vertices at the same position, coordinates too small for a float\n"
                              "(they read as 0), a start position (15, 55) in no triangle or on an edge, and\n"
                              "positions the keys can reach that lie on an edge (where the view is blank).\n"
                              "Ends with a one-line summary.\n"
                              "\n"
                              "  --strict   count warnings as errors\n"
                              "\n"
                              "exit status: 0 no errors (warnings may be printed), 1 errors, 2 wrong usage\n";

// Only 1 takes the singular, so 0 gives "0 errors". The plural is passed whole because "vertices"
// is not "vertex" with an s.
std::string count(int number, const char* one, const char* many) {
  return std::to_string(number) + " " + (number == 1 ? one : many);
}

} // namespace

int checkCommand(const std::vector<std::string>& words) {
  if (printedHelp(words, checkHelp)) return 0;
  const Arguments args = parseArguments(words, {}, {"--strict"});
  const std::string path = worldPath(args);
  const std::string shown = shownName(path);
  WorldLines lines{};
  // A file that cannot be read is reported like any other error in it.
  const ReadResult r = readWorldAt(path, &lines);
  if (!r.ok) {
    // A line of 0 means the error belongs to no line, and the number is left out: "world.txt:
    // error:" and not "world.txt:0: error:".
    std::printf("%s%s: error: %s\n", shown.c_str(), r.line ? (":" + std::to_string(r.line)).c_str() : "",
                r.message.c_str());
    std::printf("%s: 1 error, 0 warnings\n", shown.c_str());
    return 1;
  }
  const std::vector<Finding> findings = checkMesh(lines);
  const bool strict = args.has("--strict");
  for (const std::string& line : findingLines(shown, findings, strict)) std::printf("%s\n", line.c_str());
  const int found = static_cast<int>(findings.size());
  // Three findings read "0 errors, 3 warnings", or "3 errors, 0 warnings" under --strict; one of
  // the two counts is always 0.
  std::printf("%s: %s, %s, %s, %s\n", shown.c_str(), count(vCount, "vertex", "vertices").c_str(),
              count(tCount, "triangle", "triangles").c_str(), count(strict ? found : 0, "error", "errors").c_str(),
              count(strict ? 0 : found, "warning", "warnings").c_str());
  // Groups as (strict && found > 0) ? 1 : 0, so warnings alone leave the status at 0.
  return strict && found > 0 ? 1 : 0;
}
