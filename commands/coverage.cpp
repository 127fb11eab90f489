// coverage: the sweep against the truth at every eye the keys can reach.
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "explorer/record/coverage.h"
#include "explorer/share/heat_map.h"
#include "files/interrupt.h"
#include "files/progress.h"
#include "formats/png.h"
#include "tool_words/tool.h"
#include "view/draw.h"

namespace {

// --sweep's choices are one string separated by spaces. "both" is among them but is no SweepKind,
// so coverageCommand handles it itself before it asks sweepOption.
const Option coverageOptions[] = {
    {.name = "--eye", .value = "X,Y", .help = "judge this one eye"},
    {.name = "--sweep",
     .value = "S",
     .help = "the sweep to judge: designed (trimaze's own, the default), sound, or both (side by side)",
     .kind = ValueKind::choice,
     .choices = "designed sound both"},
    {.name = "--json",
     .help = "print the counts as one JSON object instead (\"format\": \"trimaze-coverage 1\", the same layout "
             "for one sweep or both; man trimaze-tool describes it)"},
    {.name = "-o",
     .value = "MAP.png",
     .help = "also write a heat map as an RGB PNG (- writes it alone to standard output): each eye a square, green "
             "fine, pink missed, yellow over-filled, cyan unseen columns, a grey outline in no triangle (the first "
             "that applies); the worst miss ringed; below the map a legend with the counts and a caption",
     .kind = ValueKind::file},
    {.name = "--scale", .value = "N", .help = "the heat map N times larger, 1 to 8 (default 1)", .needs = "-o"},
};

} // namespace

const Command coverageCommandLine = {
    .name = "trimaze-tool coverage",
    .summary = "set the sweep against what the eye truly sees, at every key position",
    .operands = "[FILE]",
    .options = coverageOptions,
    .conflicts = {},
    .about = "Sets the sweep of FILE (default world.txt, - for standard input) against what the\n"
             "eye truly sees (decided exactly) at every position the keys can reach from the\n"
             "start that lies inside the mesh (15 + 2i, 55 + 2j), or at X,Y only. It counts the\n"
             "eyes in no triangle (where the program draws no view) and, among the others, the\n"
             "eyes where the sweep missed a truly visible triangle, filled one that is not\n"
             "visible, drew a column where the eye cannot see, or left a wall the eye sees\n"
             "without a column where it sees it; and names the worst miss: the missed\n"
             "triangle seen through the widest angle. On a terminal, a run that takes more\n"
             "than a second shows how far it has got.\n",
    .epilogue = "exit status: 0 when judged, misses or not (they are findings, not failures);\n"
                "1 for a world the program refuses or a map that cannot be written; 2 for wrong usage\n",
};

namespace {

// The error for too many positions says "more than a million" in words, so it has to change along
// with this number.
constexpr long mostEyes = 1000000;

// The image is drawn at its plain size and enlarged by writeRgbPng. That is why the message
// multiplies width and height by scale: an image of 300 x 200 at scale 2 is reported as 600 x 400.
void writeHeatMap(const CoverageReport& report, const Arguments& args, int scale, const std::string& world,
                  const char* sweep) {
  const Image image = heatMap(report, world, sweep);
  const std::string out = args.get("-o", "");
  const std::string error = writeRgbPng(out.c_str(), image.pixels.data(), image.width, image.height, scale);
  if (!error.empty()) throw ToolError{error};
  // With "-" the picture itself has gone to standard output, where a message would end up inside
  // the PNG.
  if (out == "-") return;
  // On standard error beside JSON, so that standard output stays one document.
  std::fprintf(args.has("--json") ? stderr : stdout, "wrote %s: a heat map of %d %s, %d x %d pixels\n", out.c_str(),
               report.eyes, report.eyes == 1 ? "eye" : "eyes", image.width * scale, image.height * scale);
}

using Reports = std::vector<std::pair<SweepKind, CoverageReport>>;

// What one sweep got wrong, without the eyes, which every sweep shares.
std::string sweepJson(const CoverageReport& r) {
  // A negative worstTriangle means that nothing was missed, so "worst" stays null instead of
  // naming an eye.
  std::string worst = "null";
  if (r.worst.worstTriangle >= 0)
    worst = "{\"eye\": [" + jsonNumber(r.worst.eye.x) + ", " + jsonNumber(r.worst.eye.y) +
            "], \"triangle\": " + std::to_string(r.worst.worstTriangle) +
            ", \"degrees\": " + jsonNumber(static_cast<float>(r.worst.worstDegrees)) + "}";
  return "{\"missed\": " + std::to_string(r.missed) + ", \"overfilled\": " + std::to_string(r.overfilled) +
         ", \"unseen_columns\": " + std::to_string(r.unseenColumns) +
         ", \"walls_seen_without_column\": " + std::to_string(r.bareWalls) + ", \"worst\": " + worst + "}";
}

// One layout for one sweep or both: the eyes, then each sweep judged by its name.
std::string reportJson(const Reports& reports) {
  // The counts of eyes can come from the first report because coverageCommand judges the same list
  // of eyes with each sweep. reports must not be empty, as front() needs an element.
  const CoverageReport& any = reports.front().second;
  std::string sweeps;
  for (const auto& [kind, report] : reports)
    sweeps += std::string(sweeps.empty() ? "" : ", ") + "\"" + sweepKindName(kind) + "\": " + sweepJson(report);
  // The sweeps are keyed by name, so a reader looks up "designed" or "sound" the same way whether
  // one or both were judged.
  return "{" + jsonFormat("coverage", 1) + ", \"eyes\": " + std::to_string(any.eyes) +
         ", \"in_no_triangle\": " + std::to_string(any.inNoTriangle) + ", \"sweeps\": {" + sweeps + "}}";
}

// Printed once per sweep, so with both the line about the eyes appears twice, each time with its
// sweep's name.
void printTable(const CoverageReport& r, const std::string& shown, const char* sweep) {
  std::printf("%s, %s sweep: %d %s, %d in no triangle\n", shown.c_str(), sweep, r.eyes, r.eyes == 1 ? "eye" : "eyes",
              r.inNoTriangle);
  std::printf("  missed a truly visible triangle   %6d\n", r.missed);
  std::printf("  filled a triangle not visible     %6d\n", r.overfilled);
  std::printf("  drew a column the eye cannot see  %6d\n", r.unseenColumns);
  std::printf("  left a seen wall without a column %6d\n", r.bareWalls);
  if (r.worst.worstTriangle >= 0)
    std::printf("  worst miss: triangle %d, seen through %.2f degrees from (%s, %s)\n", r.worst.worstTriangle,
                r.worst.worstDegrees, jsonNumber(r.worst.eye.x).c_str(), jsonNumber(r.worst.eye.y).c_str());
}

// The progress line, and a clean stop between eyes on Ctrl+C: nothing is
// written then.
void showProgress(void* context, size_t done, size_t eyes) {
  // The exception leaves through coverEyes and coverageCommand, so no report is stored and the
  // output steps are not reached. done tells how many eyes were finished before the stop.
  if (stopAsked())
    throw ToolError{"coverage stopped after " + std::to_string(done) + " of " + std::to_string(eyes) +
                    " eyes; nothing written"};
  // context is the ProgressLine whose address coverageCommand passes to coverEyes; the cast relies
  // on that and must change if another object is passed.
  static_cast<ProgressLine*>(context)->show(done, eyes);
}

} // namespace

int coverageCommand(const Arguments& args) {
  const bool one = args.has("--eye");
  const Vec2D at = one ? parsePoint(args.get("--eye", ""), "--eye") : Vec2D();
  // Tested by its text, because sweepOption answers with one kind. For both, chosen is only a
  // placeholder: the loop below uses its own list of two.
  const bool both = args.get("--sweep", "") == "both";
  const SweepKind chosen = both ? SweepKind::designed : sweepOption(args);
  // A map shows one report, and the writing below takes reports[0]. Refusing the pair here means
  // that -o comes with exactly one report.
  if (both && args.has("-o")) throw UsageError{"-o draws one sweep's map: give --sweep designed or --sweep sound"};
  if (args.get("-o", "") == "-" && args.has("--json"))
    throw UsageError{"-o - writes the heat map alone to standard output: it takes no --json"};
  // Wrong usage is told before the eyes are judged, which may take a while.
  const int scale = static_cast<int>(parseWhole(args.get("--scale", "1"), "--scale", 1, 8));
  const std::string path = worldPath(args);
  // Comes before the eyes are listed, since keyLatticeInMesh works on the loaded mesh.
  loadWorldFile(path);
  if (args.has("-o")) { // a map it may not write is told before the work
    // This object lives only inside the block. The map itself is written by writeHeatMap once the
    // eyes are judged.
    const SafeFile map(args.get("-o", ""), Overwrite::allowed);
    if (!map.ok()) throw ToolError{map.error()};
  }
  graphicsMode();
  // Stays alive until the function returns, so it covers the loop in which showProgress asks
  // stopAsked.
  StopBetweenSteps stopCleanly;
  bool tooMany = false;
  // A single eye is taken as given, even outside the mesh, and tooMany stays false for it.
  // Otherwise the lattice reports through tooMany that it went past mostEyes.
  const std::vector<Vec2D> eyes = one ? std::vector<Vec2D>{at} : keyLatticeInMesh(mostEyes, tooMany);
  if (tooMany) throw ToolError{shownName(path) + ": the mesh holds more than a million key positions; try --eye"};
  Reports reports;
  for (const SweepKind kind :
       both ? std::vector<SweepKind>{SweepKind::designed, SweepKind::sound} : std::vector<SweepKind>{chosen}) {
    // The choice is global and has to be made before coverEyes runs. Each turn has its own
    // progress line, so with both the count starts again for the second sweep.
    chooseSweep(kind);
    ProgressLine progress("coverage", "eyes");
    reports.emplace_back(kind, coverEyes(eyes, showProgress, &progress));
  }
  // Puts the default back after the loop, which may have ended on sound.
  chooseSweep(SweepKind::designed);
  // Returns before the table is printed; --json was already refused for this case.
  if (args.get("-o", "") == "-") { // standard output holds the picture, and only it
    writeHeatMap(reports[0].second, args, scale, shownName(path), sweepKindName(reports[0].first));
    return 0;
  }
  if (args.has("--json")) {
    std::printf("%s\n", reportJson(reports).c_str());
  } else {
    for (const auto& [kind, report] : reports) printTable(report, shownName(path), sweepKindName(kind));
  }
  // Comes after the table or JSON, so those are already printed if writing the map fails and the
  // command ends with an error.
  if (args.has("-o")) writeHeatMap(reports[0].second, args, scale, shownName(path), sweepKindName(reports[0].first));
  return 0;
}
