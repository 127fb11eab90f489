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
#include "tools/tool.h"
#include "view/draw.h"

namespace {

// Judges a sweep at one eye or at every key position inside the mesh, and reports the counts as a
// table, as JSON or as a heat map. coverageCommand refuses what it can first, then gathers the
// eyes, runs coverEyes once for each sweep asked for and hands the reports to the functions that
// print or draw them. Which sweep runs is program-wide state, so chooseSweep is called before each
// run and the designed one is put back afterwards. showProgress is called back during a run and
// can end it by throwing, before a report is printed.
const char* const coverageHelp =
    "usage: trimaze-tool coverage [FILE] [--eye X,Y] [--sweep S] [--json] [-o MAP.png [--scale N]]\n"
    "\n"
    "Sets the sweep of FILE (default world.txt, - for standard input) against what the\n"
    "eye truly sees (decided exactly) at every position the keys can reach from the\n"
    "start that lies inside the mesh (15 + 2i, 55 + 2j), or at X,Y only. It counts the\n"
    "eyes in no triangle (where the program draws no view) and, among the others, the\n"
    "eyes where the sweep missed a truly visible triangle, filled one that is not\n"
    "visible, or drew a column where the eye cannot see; and names the worst miss: the\n"
    "missed triangle seen through the widest angle.\n"
    "\n"
    "  --eye X,Y    judge this one eye (a negative X needs --eye=X,Y)\n"
    "  --sweep S    the sweep to judge: designed (trimaze's own, the default), sound,\n"
    "               or both (side by side; the JSON is {\"designed\": {...}, \"sound\": {...}})\n"
    "  --json       print {\"eyes\": N, \"in_no_triangle\": N, \"missed\": N, \"overfilled\": N,\n"
    "               \"unseen_columns\": N, \"worst\": {\"eye\": [x, y], \"triangle\": t,\n"
    "               \"degrees\": d}} instead; worst is null when nothing was missed\n"
    "  -o MAP.png   also write a heat map as an RGB PNG (- writes it alone to standard\n"
    "               output): each eye a square, green fine, pink missed, yellow\n"
    "               over-filled, cyan unseen columns, a grey outline in no triangle (the\n"
    "               first that applies); the worst miss ringed; below the map a legend\n"
    "               with the counts and a caption\n"
    "  --scale N    the heat map N times larger, 1 to 8 (default 1)\n"
    "\n"
    "At most a million key positions are judged (more is refused: try --eye); on a\n"
    "terminal a progress line shows once it takes a second, and Ctrl+C stops it,\n"
    "writing nothing.\n"
    "\n"
    "exit status: 0 when judged, misses or not (they are findings, not failures);\n"
    "1 for a world the program refuses or a map that cannot be written; 2 for wrong usage\n";

// The help text and the refusal in coverageCommand both spell this limit out as "a million", so a
// change here needs the same change there.
constexpr long mostEyes = 1000000;

void writeHeatMap(const CoverageReport& report, const Arguments& args, int scale, const std::string& world,
                  const char* sweep) {
  const Image image = heatMap(report, world, sweep);
  const std::string out = args.get("-o", "");
  // The image is made at its basic size and enlarged as it is written, which is why the note below
  // multiplies by scale: 600 x 400 at scale 2 is told as 1200 x 800.
  const std::string error = writeRgbPng(out.c_str(), image.pixels.data(), image.width, image.height, scale);
  if (!error.empty()) throw ToolError{error};
  // The picture itself has gone to standard output, where a note would spoil it.
  if (out == "-") return;
  // On standard error beside JSON, so that standard output stays one document.
  std::fprintf(args.has("--json") ? stderr : stdout, "wrote %s: a heat map of %d %s, %d x %d pixels\n", out.c_str(),
               report.eyes, report.eyes == 1 ? "eye" : "eyes", image.width * scale, image.height * scale);
}

std::string reportJson(const CoverageReport& r) {
  std::string worst = "null";
  // Triangle 0 is a real triangle, so a negative number is what marks "no miss", and worst then
  // stays null.
  if (r.worst.worstTriangle >= 0)
    worst = "{\"eye\": [" + jsonNumber(r.worst.eye.x) + ", " + jsonNumber(r.worst.eye.y) +
            "], \"triangle\": " + std::to_string(r.worst.worstTriangle) +
            ", \"degrees\": " + jsonNumber(static_cast<float>(r.worst.worstDegrees)) + "}";
  return "{\"eyes\": " + std::to_string(r.eyes) + ", \"in_no_triangle\": " + std::to_string(r.inNoTriangle) +
         ", \"missed\": " + std::to_string(r.missed) + ", \"overfilled\": " + std::to_string(r.overfilled) +
         ", \"unseen_columns\": " + std::to_string(r.unseenColumns) + ", \"worst\": " + worst + "}";
}

void printTable(const CoverageReport& r, const std::string& shown, const char* sweep) {
  std::printf("%s, %s sweep: %d %s, %d in no triangle\n", shown.c_str(), sweep, r.eyes, r.eyes == 1 ? "eye" : "eyes",
              r.inNoTriangle);
  std::printf("  missed a truly visible triangle   %6d\n", r.missed);
  std::printf("  filled a triangle not visible     %6d\n", r.overfilled);
  std::printf("  drew a column the eye cannot see  %6d\n", r.unseenColumns);
  // As in the JSON, a negative triangle means nothing was missed, and the line is left out.
  if (r.worst.worstTriangle >= 0)
    std::printf("  worst miss: triangle %d, seen through %.2f degrees from (%s, %s)\n", r.worst.worstTriangle,
                r.worst.worstDegrees, jsonNumber(r.worst.eye.x).c_str(), jsonNumber(r.worst.eye.y).c_str());
}

// The progress line, and a clean stop between eyes on Ctrl+C: nothing is
// written then.
void showProgress(void* context, size_t done, size_t eyes) {
  // The exception leaves through coverEyes and coverageCommand, so the reports gathered so far are
  // dropped. Asked before the line is redrawn, so a stop does not show one more step.
  if (stopAsked())
    throw ToolError{"coverage stopped after " + std::to_string(done) + " of " + std::to_string(eyes) +
                    " eyes; nothing written"};
  // context is the address of the ProgressLine that coverageCommand passes beside this function;
  // the cast holds only while the two are passed together.
  static_cast<ProgressLine*>(context)->show(done, eyes);
}

} // namespace

int coverageCommand(const std::vector<std::string>& words) {
  if (printedHelp(words, coverageHelp)) return 0;
  const Arguments args = parseArguments(words, {"--eye", "-o", "--sweep", "--scale"}, {"--json"});
  const bool one = args.has("--eye");
  const Vec2D at = one ? parsePoint(args.get("--eye", ""), "--eye") : Vec2D();
  // "both" is caught before sweepOption, which returns a single SweepKind. chosen is not read in
  // that case, since the loop below names its own two kinds.
  const bool both = args.get("--sweep", "") == "both";
  const SweepKind chosen = both ? SweepKind::designed : sweepOption(args);
  // With this refused, -o goes with exactly one report, and the map code below can take
  // reports[0].
  if (both && args.has("-o")) throw UsageError{"-o draws one sweep's map: give --sweep designed or --sweep sound"};
  if (args.has("--scale") && !args.has("-o")) throw UsageError{"--scale sizes the heat map: give -o MAP.png"};
  // Wrong usage is told before the eyes are judged, which may take a while.
  const int scale = static_cast<int>(parseWhole(args.get("--scale", "1"), "--scale", 1, 8));
  const std::string path = worldPath(args);
  loadWorldFile(path);
  if (args.has("-o")) { // a map it may not write is told before the work
    // Opened only to learn whether the map could be written, and closed at the end of this block;
    // the picture is written later by writeHeatMap under the same name.
    const SafeFile map(args.get("-o", ""), Overwrite::allowed);
    if (!map.ok()) throw ToolError{map.error()};
  }
  graphicsMode();
  // Stays in scope until the function returns, so that Ctrl+C during the run is seen by
  // showProgress through stopAsked.
  StopBetweenSteps stopCleanly;
  bool tooMany = false;
  // A single eye skips the lattice and leaves tooMany false, so --eye works on a mesh of any size.
  const std::vector<Vec2D> eyes = one ? std::vector<Vec2D>{at} : keyLatticeInMesh(mostEyes, tooMany);
  if (tooMany) throw ToolError{shownName(path) + ": the mesh holds more than a million key positions; try --eye"};
  std::vector<std::pair<SweepKind, CoverageReport>> reports;
  for (const SweepKind kind :
       both ? std::vector<SweepKind>{SweepKind::designed, SweepKind::sound} : std::vector<SweepKind>{chosen}) {
    // coverEyes is not told which sweep to judge; it takes the one chosen here. The order matters
    // as well: with both, the JSON below expects designed in reports[0] and sound in reports[1].
    chooseSweep(kind);
    // A new line for each sweep, so with both the count starts again from 0 for the second.
    ProgressLine progress("coverage", "eyes");
    reports.emplace_back(kind, coverEyes(eyes, showProgress, &progress));
  }
  chooseSweep(SweepKind::designed);
  // Returns before the table or the JSON is printed, even when --json was given.
  if (args.get("-o", "") == "-") { // standard output holds the picture, and only it
    writeHeatMap(reports[0].second, args, scale, shownName(path), sweepKindName(reports[0].first));
    return 0;
  }
  if (args.has("--json") && both) {
    std::printf("{\"designed\": %s, \"sound\": %s}\n", reportJson(reports[0].second).c_str(),
                reportJson(reports[1].second).c_str());
  } else if (args.has("--json")) {
    std::printf("%s\n", reportJson(reports[0].second).c_str());
  } else {
    for (const auto& [kind, report] : reports) printTable(report, shownName(path), sweepKindName(kind));
  }
  // Only a named file gets here, as "-" has returned above. The report is already printed by now,
  // so it stands even if writing the map fails.
  if (args.has("-o")) writeHeatMap(reports[0].second, args, scale, shownName(path), sweepKindName(reports[0].first));
  return 0;
}
