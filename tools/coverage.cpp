// coverage: the sweep against the truth at every eye the keys can reach.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "explorer/coverage.h"
#include "platform/canvas.h"
#include "platform/png.h"
#include "tools/tool.h"
#include "view/draw.h"

namespace {

const char* const coverageHelp =
    "usage: trimaze-tool coverage [FILE] [--eye X,Y] [--sweep S] [--json] [-o MAP.png]\n"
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
    "  -o MAP.png   also write the map (- writes it alone to standard output) with each eye as a square: green fine, "
    "light red\n"
    "               missed, yellow over-filled, light cyan unseen columns, dark grey in\n"
    "               no triangle (the first that applies, in that order)\n";

constexpr long mostEyes = 1000000;

int outcomeColor(const EyeOutcome& o) {
  if (o.triangle < 0) return DARKGRAY;
  if (o.missed) return LIGHTRED;
  if (o.overfilled) return YELLOW;
  if (o.unseenColumns) return LIGHTCYAN;
  return GREEN;
}

void writeHeatMap(const CoverageReport& report, const std::string& path) {
  clearScreen();
  drawTriangles();
  for (const EyeOutcome& o : report.outcomes) {
    const int cx = toPixel(o.eye.x), cy = toPixel(o.eye.y);
    for (int y = cy - 2; y <= cy + 2; y++)
      for (int x = cx - 2; x <= cx + 2; x++)
        if (x >= 0 && y >= 0 && x < screenWidth && y < screenHeight)
          canvas[y][x] = static_cast<std::uint8_t>(outcomeColor(o));
  }
  const std::string error = writePalettePng(path.c_str(), &canvas[0][0], screenWidth, screenHeight, 1);
  if (!error.empty()) throw ToolError{error};
}

std::string reportJson(const CoverageReport& r) {
  std::string worst = "null";
  if (r.worst.worstTriangle >= 0)
    worst = "{\"eye\": [" + jsonNumber(r.worst.eye.x) + ", " + jsonNumber(r.worst.eye.y) +
            "], \"triangle\": " + std::to_string(r.worst.worstTriangle) +
            ", \"degrees\": " + jsonNumber(static_cast<float>(r.worst.worstDegrees)) + "}";
  return "{\"eyes\": " + std::to_string(r.eyes) + ", \"in_no_triangle\": " + std::to_string(r.inNoTriangle) +
         ", \"missed\": " + std::to_string(r.missed) + ", \"overfilled\": " + std::to_string(r.overfilled) +
         ", \"unseen_columns\": " + std::to_string(r.unseenColumns) + ", \"worst\": " + worst + "}";
}

void printTable(const CoverageReport& r, const std::string& shown, const char* sweep) {
  std::printf("%s, %s sweep: %d eyes, %d in no triangle\n", shown.c_str(), sweep, r.eyes, r.inNoTriangle);
  std::printf("  missed a truly visible triangle   %6d\n", r.missed);
  std::printf("  filled a triangle not visible     %6d\n", r.overfilled);
  std::printf("  drew a column the eye cannot see  %6d\n", r.unseenColumns);
  if (r.worst.worstTriangle >= 0)
    std::printf("  worst miss: triangle %d, seen through %.2f degrees from (%s, %s)\n", r.worst.worstTriangle,
                r.worst.worstDegrees, jsonNumber(r.worst.eye.x).c_str(), jsonNumber(r.worst.eye.y).c_str());
}

// On a terminal, once the run has taken a second: how far it has got, on
// one line that the next overwrites and the end clears.
struct Progress {
  std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
  std::chrono::steady_clock::time_point shown = started;
  bool any = false;
};

void showProgress(void* context, size_t done, size_t eyes) {
  auto& p = *static_cast<Progress*>(context);
  const auto now = std::chrono::steady_clock::now();
  if (now - p.started < std::chrono::seconds(1) || (p.any && now - p.shown < std::chrono::milliseconds(200))) return;
  std::fprintf(stderr, "\rcoverage: %zu of %zu eyes (%zu%%)", done, eyes, done * 100 / std::max<size_t>(eyes, 1));
  std::fflush(stderr);
  p.shown = now, p.any = true;
}

} // namespace

int coverageCommand(const std::vector<std::string>& words) {
  if (printedHelp(words, coverageHelp)) return 0;
  const Arguments args = parseArguments(words, {"--eye", "-o", "--sweep"}, {"--json"});
  const bool one = args.has("--eye");
  const Vec2D at = one ? parsePoint(args.get("--eye", ""), "--eye") : Vec2D();
  const bool both = args.get("--sweep", "") == "both";
  const SweepKind chosen = both ? SweepKind::designed : sweepOption(args);
  if (both && args.has("-o")) throw UsageError{"-o draws one sweep's map: give --sweep designed or --sweep sound"};
  const std::string path = worldPath(args);
  loadWorldFile(path);
  graphicsMode();
  bool tooMany = false;
  const std::vector<Vec2D> eyes = one ? std::vector<Vec2D>{at} : keyLatticeInMesh(mostEyes, tooMany);
  if (tooMany) throw ToolError{shownName(path) + ": the mesh holds more than a million key positions; try --eye"};
  std::vector<std::pair<SweepKind, CoverageReport>> reports;
  for (const SweepKind kind :
       both ? std::vector<SweepKind>{SweepKind::designed, SweepKind::sound} : std::vector<SweepKind>{chosen}) {
    chooseSweep(kind);
    Progress progress;
    reports.emplace_back(kind, coverEyes(eyes, isatty(STDERR_FILENO) ? showProgress : nullptr, &progress));
    if (progress.any) std::fputs("\r\033[K", stderr);
  }
  chooseSweep(SweepKind::designed);
  if (args.has("-o")) writeHeatMap(reports[0].second, args.get("-o", ""));
  if (args.get("-o", "") == "-") return 0; // standard output holds the picture, and only it
  if (args.has("--json") && both) {
    std::printf("{\"designed\": %s, \"sound\": %s}\n", reportJson(reports[0].second).c_str(),
                reportJson(reports[1].second).c_str());
  } else if (args.has("--json")) {
    std::printf("%s\n", reportJson(reports[0].second).c_str());
  } else {
    for (const auto& [kind, report] : reports) printTable(report, shownName(path), sweepKindName(kind));
  }
  return 0;
}
