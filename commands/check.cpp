// check: what the program would refuse, and what it accepts but that
// breaks what the sweep relies on, compiler-style or as JSON.
#include <cstdio>
#include <string>
#include <vector>

#include "meshes/mesh_check.h"
#include "tool_words/tool.h"

namespace {

// --strict changes which list the mesh's findings go to, and through that the exit status; --json
// changes only how the report is printed.
const Option checkOptions[] = {
    {.name = "--strict", .help = "count warnings as errors"},
    {.name = "--json",
     .help = "print the findings as one JSON object instead (\"format\": \"trimaze-check 1\"; man trimaze-tool "
             "describes it)"},
};

} // namespace

const Command checkCommandLine = {
    .name = "trimaze-tool check",
    .summary = "report what the program would refuse, and what breaks the mesh",
    .operands = "[FILE]",
    .options = checkOptions,
    .conflicts = {},
    .about = "Reads FILE (default world.txt, - for standard input) with trimaze's own reader\n"
             "and reports, as FILE:LINE: error: ... what trimaze would refuse, and as\n"
             "FILE:LINE: warning: ... what it accepts but the sweep cannot rely on: triangles\n"
             "listed clockwise or with no area, a vertex named twice in a triangle, an edge of\n"
             "more than two triangles, two triangles running a shared edge the same way, walls\n"
             "of zero length, shared edges whose two sides disagree in the file, vertices no\n"
             "triangle uses, vertices at the same position, coordinates too small for a float\n"
             "(they read as 0), a start position (15, 55) in no triangle or on an edge, and\n"
             "positions the keys can reach that lie on an edge (where the view is blank).\n"
             "Ends with a one-line summary. A file that cannot be read at all is said on\n"
             "standard error, as every subcommand says it.\n",
    .epilogue = "exit status: 0 no errors (warnings may be printed), 1 errors, 2 wrong usage\n",
};

namespace {

// Only 1 takes the singular: "1 vertex", but "0 vertices" and "2 vertices".
std::string count(int number, const char* one, const char* many) {
  return std::to_string(number) + " " + (number == 1 ? one : many);
}

// What check found in a file, a finding a line: its record's line (0 for
// none), whether it is an error, and what it says.
struct Report {
  // The file's name as it is printed, not necessarily the path it was opened by.
  std::string shown;
  bool read = false; // the reader accepted the file, so the counts mean something
  std::vector<Finding> errors, warnings;
};

// Errors come first, then warnings, then the summary, such as "world.txt: 4 vertices, 2 triangles,
// 0 errors, 1 warning". The first two counts come from the globals vCount and tCount, so the world
// reported on must still be the loaded one; they are left out when the reader refused the file.
void printText(std::FILE* to, const Report& r) {
  // In the words the explorer's window and page list them in.
  for (const auto* list : {&r.errors, &r.warnings})
    for (const std::string& line : findingLines(r.shown, *list, list == &r.errors))
      std::fprintf(to, "%s\n", line.c_str());
  const std::string counts =
      r.read ? count(vCount, "vertex", "vertices") + ", " + count(tCount, "triangle", "triangles") + ", " : "";
  std::fprintf(to, "%s: %s%s, %s\n", r.shown.c_str(), counts.c_str(),
               count(static_cast<int>(r.errors.size()), "error", "errors").c_str(),
               count(static_cast<int>(r.warnings.size()), "warning", "warnings").c_str());
}

void printJson(const Report& r) {
  std::string findings;
  for (const auto* list : {&r.errors, &r.warnings})
    for (const Finding& f : *list)
      findings += std::string(findings.empty() ? "\n    " : ",\n    ") +
                  "{\"line\": " + (f.line ? std::to_string(f.line) : "null") + ", \"severity\": \"" +
                  (list == &r.errors ? "error" : "warning") + "\", \"message\": " + jsonString(f.text) + "}";
  // With no findings the list prints as [] on one line; otherwise each finding has its own line
  // and the bracket closes on a new one. Counts of a refused file are null, not 0.
  std::printf("{%s, \"file\": %s, \"vertices\": %s, \"triangles\": %s, \"errors\": %zu, \"warnings\": %zu,\n"
              "  \"findings\": [%s%s]}\n",
              jsonFormat("check", 1).c_str(), jsonString(r.shown).c_str(),
              r.read ? std::to_string(vCount).c_str() : "null", r.read ? std::to_string(tCount).c_str() : "null",
              r.errors.size(), r.warnings.size(), findings.c_str(), findings.empty() ? "" : "\n  ");
}

} // namespace

// A file that could not be opened leaves through ToolError, a world the reader refuses becomes the
// single error of a report, and an accepted one goes on to checkMesh.
int checkCommand(const Arguments& args) {
  const std::string path = worldPath(args);
  Report report;
  report.shown = shownName(path);
  WorldLines lines{};
  // lines is filled during the read and handed to checkMesh, so the read has to come first.
  const ReadResult r = readWorldAt(path, &lines);
  // A file that is not there or cannot be read is no finding about a world.
  if (!r.ok && r.line == 0 && r.message.rfind("cannot ", 0) == 0)
    throw ToolError{describeReadError(path == "-" ? "<stdin>" : path.c_str(), r)};
  if (!r.ok) {
    // The reader's refusal is the one finding here: checkMesh runs only on a world that was
    // accepted.
    report.errors.push_back({r.line, r.message});
  } else {
    // Allows the counts to be printed. With --strict the mesh's findings are stored as errors,
    // which changes their severity in the output and makes the exit status 1.
    report.read = true;
    (args.has("--strict") ? report.errors : report.warnings) = checkMesh(lines);
  }
  if (args.has("--json"))
    printJson(report);
  else
    printText(stdout, report);
  // Only the error list decides, so warnings alone give 0, and the status is the same for text and
  // JSON.
  return report.errors.empty() ? 0 : 1;
}

// For a caller that already holds the findings. The report is marked as read, so vCount and tCount
// must belong to the world named by shown when this is called.
void printCheckReport(std::FILE* to, const std::string& shown, const std::vector<Finding>& findings, bool strict) {
  Report report{shown, true, {}, {}};
  (strict ? report.errors : report.warnings) = findings;
  printText(to, report);
}
