// trimaze-tool coverage against per-eye comparisons made here, and the new
// subcommands' usage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "canvas/canvas.h"
#include "explorer/picture/layers.h"
#include "explorer/record/coverage.h"
#include "explorer/record/sweep_record.h"
#include "explorer/share/heat_map.h"
#include "formats/png.h"
#include "meshes/maze.h"
#include "tests/support/process.h"
#include "tests/support/worlds.h"
#include "view/draw.h"
#include "visibility/compare.h"
#include "visibility/region.h"

namespace {

using nlohmann::json;

// The directory goes to runProcess so that relative names in the arguments, such as map1.png, land
// in it; the tests read them back through dir.path().
ProcessResult tool(const std::vector<std::string>& args, const TempDir& dir) {
  std::vector<std::string> argv{TOOL_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return runProcess(argv, dir.path());
}

// Every number of the plan is constant because tests below name eyes in this maze: they expect a
// miss from (21, 63) and none from (15, 55). Another plan would need other eyes.
std::string missingMaze() {
  MazePlan plan;
  plan.cols = 2, plan.rows = 3, plan.seed = 3, plan.loops = 1;
  return generateMaze(plan);
}

// What coverage must find, counted here eye by eye over a plain scan of the
// lattice's bounding box.
struct Tally {
  // Each field counts eyes, not walls or columns. An eye in no triangle adds to eyes and
  // inNoTriangle alone; any other may add to several of the last four, so the fields need not sum
  // to eyes.
  int eyes = 0, inNoTriangle = 0, missed = 0, overfilled = 0, unseen = 0, bare = 0;
};

// Works on the world held in the globals v, vCount and tCount, so loadWorld and graphicsMode come
// before it. The world must have at least one vertex, as v[0] starts the bounding box.
Tally tallyByHand() {
  float x0 = v[0].x, x1 = x0, y0 = v[0].y, y1 = y0;
  for (int k = 0; k < vCount; k++)
    x0 = std::min(x0, v[k].x), x1 = std::max(x1, v[k].x), y0 = std::min(y0, v[k].y), y1 = std::max(y1, v[k].y);
  Tally tally;
  // The candidates lie 2 apart around (15, 55), from -185 to 215 in x and from -145 to 255 in y. A
  // world tallied here has to fit inside that range for the counts to be complete.
  for (int j = -100; j <= 100; j++)
    for (int i = -100; i <= 100; i++) {
      const Vec2D at(15.0f + 2 * i, 55.0f + 2 * j);
      if (at.x < x0 || at.x > x1 || at.y < y0 || at.y > y1) continue;
      bool inside = false;
      // Stops at the first triangle that holds the point, so an eye on an edge shared by two
      // triangles is still counted once.
      for (int k = 0; k < tCount && !inside; k++) inside = triangleHolds(k, at);
      if (!inside) continue;
      tally.eyes++;
      const FrameRecord record = recordSweep(at);
      // The point lies in the mesh by triangleHolds, yet the sweep found no triangle to start
      // from. There is no frame to compare, so it is left out of the other counts.
      if (record.triangle < 0) {
        tally.inNoTriangle++;
        continue;
      }
      const Visibility truth = computeVisibility(at);
      const Comparison c = compareWithTruth(truth, filledTriangles(record), sweptColumns(record));
      // A bool is added, so an eye counts once however many walls it sees without a column. The
      // three lines after it work the same way.
      tally.bare += !wallsSeenWithoutColumn(truth, sweptColumns(record)).walls.empty();
      tally.missed += !c.missed.empty();
      tally.overfilled += !c.overfilled.empty();
      tally.unseen += !c.unseenColumns.empty();
    }
  return tally;
}

TEST(ToolCoverage, CountsWhatEachEyeShows) {
  TempDir dir;
  const std::pair<const char*, std::string> worlds[] = {{"a small maze that the sweep misses in", missingMaze()},
                                                        {"the room", roomWorld}};
  for (const auto& [what, text] : worlds) {
    SCOPED_TRACE(what);
    const std::string path = dir.write("world.txt", text);
    const ProcessResult r = tool({"coverage", path, "--json"}, dir);
    ASSERT_EQ(r.status, 0) << r.err;
    const json got = json::parse(r.out);
    // The tool ran in its own process, so the same text is loaded here again before the tally
    // reads the globals.
    loadWorld(text);
    graphicsMode();
    const Tally want = tallyByHand();
    // Without any eyes the comparisons below could agree on zero and prove nothing.
    EXPECT_GT(want.eyes, 0);
    EXPECT_EQ(got["eyes"], want.eyes);
    EXPECT_EQ(got["in_no_triangle"], want.inNoTriangle);
    const json& designed = got["sweeps"]["designed"];
    EXPECT_EQ(designed["missed"], want.missed);
    EXPECT_EQ(designed["overfilled"], want.overfilled);
    EXPECT_EQ(designed["unseen_columns"], want.unseen);
    EXPECT_EQ(designed["walls_seen_without_column"], want.bare);
    // The worst miss is null exactly when no eye has a miss.
    EXPECT_EQ(designed["worst"].is_null(), want.missed == 0);
  }
}

// Every bundled and gallery world at every key position: the sound sweep
// leaves no wall the eye sees without a column; the designed sweep's count,
// as measured, in the JSON and the table alike.
TEST(ToolCoverage, CountsTheWallsSeenWithoutAColumnForBothSweeps) {
  // Exact measured counts, keyed by the path below WORLDS_DIR. A change to the designed sweep, to
  // the lattice of eyes or to one of these worlds can move them, and a new world needs an entry.
  const std::map<std::string, int> designedBare = {
      {"demo", 1061},
      {"example", 0},
      {"obj", 286},
      {"room", 8},
      {"gallery/demo-miss", 9},
      {"gallery/maze-6x4-miss", 3},
      {"gallery/maze-9x9-miss", 3},
  };
  std::vector<std::string> found;
  for (const char* folder : {"", "gallery/"})
    for (const auto& entry : std::filesystem::directory_iterator(std::string(WORLDS_DIR) + "/" + folder))
      if (std::filesystem::exists(entry.path() / "world.txt"))
        found.push_back(folder + entry.path().filename().string());
  // The order of directory_iterator is unspecified; sorting makes every run go through the worlds
  // in the same order.
  std::sort(found.begin(), found.end());
  ASSERT_EQ(found.size(), designedBare.size()) << "a bundled world without its count here";
  TempDir dir;
  for (const std::string& name : found) {
    SCOPED_TRACE(name);
    // Together with the equal sizes above, this shows that the folders and the map name the same
    // worlds. It also keeps designedBare.at below from throwing.
    ASSERT_EQ(designedBare.count(name), 1u) << "no count for this world";
    const std::string path = std::string(WORLDS_DIR) + "/" + name + "/world.txt";
    const ProcessResult r = tool({"coverage", path, "--sweep", "both", "--json"}, dir);
    ASSERT_EQ(r.status, 0) << r.err;
    const json got = json::parse(r.out);
    EXPECT_EQ(got["sweeps"]["sound"]["walls_seen_without_column"], 0);
    EXPECT_EQ(got["sweeps"]["designed"]["walls_seen_without_column"], designedBare.at(name));
  }
  const ProcessResult table = tool({"coverage", std::string(WORLDS_DIR) + "/room/world.txt", "--sweep", "both"}, dir);
  ASSERT_EQ(table.status, 0) << table.err;
  // The 8 is the room's count from the map above. The search for the sound sweep's 0 starts at
  // this position, so a zero in the designed sweep's own part, further up, cannot satisfy it.
  const size_t designed = table.out.find("left a seen wall without a column      8\n");
  EXPECT_NE(designed, std::string::npos) << table.out;
  EXPECT_NE(table.out.find("left a seen wall without a column      0\n", designed), std::string::npos)
      << "the sound sweep's, after the designed one's:\n"
      << table.out;
}

TEST(ToolCoverage, NamesTheWorstMissAndMapsIt) {
  TempDir dir;
  const std::string path = dir.write("maze.txt", missingMaze());
  // With a single eye each count is 0 or 1, so the worst miss can only be this eye's.
  const ProcessResult one = tool({"coverage", path, "--eye", "21,63", "--json"}, dir);
  ASSERT_EQ(one.status, 0) << one.err;
  const json got = json::parse(one.out);
  EXPECT_EQ(got["eyes"], 1);
  const json& designed = got["sweeps"]["designed"];
  EXPECT_EQ(designed["missed"], 1);
  EXPECT_EQ(designed["worst"]["eye"], json::parse("[21, 63]"));
  EXPECT_EQ(designed["worst"]["triangle"], 0);
  EXPECT_GT(designed["worst"]["degrees"].get<double>(), 0.5);

  // Without --eye the tool goes over the whole maze, and without --json it prints text, which has
  // to name the worst miss and the file written.
  const ProcessResult all = tool({"coverage", path, "-o", "map.png"}, dir);
  ASSERT_EQ(all.status, 0) << all.err;
  EXPECT_NE(all.out.find("worst miss: triangle"), std::string::npos) << all.out;
  EXPECT_NE(all.out.find("wrote map.png: a heat map of "), std::string::npos) << all.out;
}

// The heat map's squares, ring and legend, at scale 1 and 2, read back from
// the file the tool wrote.
TEST(ToolCoverage, HeatMapShowsEachOutcomeAndRingsTheWorst) {
  TempDir dir;
  const std::string maze = dir.write("maze.txt", missingMaze());
  const std::string example = dir.write("example.txt", exampleWorld);
  for (const int scale : {1, 2}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    const std::string out = "map" + std::to_string(scale) + ".png";
    const ProcessResult r = tool({"coverage", maze, "-o", out, "--scale", std::to_string(scale)}, dir);
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;
    ASSERT_EQ(readRgbPng((dir.path() + "/" + out).c_str(), pixels, width, height), "");
    ASSERT_EQ(width, screenWidth * scale);
    // The legend adds rows below the canvas, and the scale applies to both parts.
    ASSERT_EQ(height, (screenHeight + heatLegendHeight) * scale);
    // Takes canvas coordinates and reads the top left pixel of the scaled block: at scale 2, (10,
    // 20) is read at (40 * width + 20). width is the file's own and already includes the scale.
    const auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y * scale) * width + x * scale]; };
    const auto eye = [&](float x, float y) { return at(toPixel(x), toPixel(y)); };
    EXPECT_EQ(eye(21, 63), missedRgb) << "an eye with a miss";
    EXPECT_EQ(eye(15, 55), truthRgb) << "an eye the sweep gets right";
    // The worst miss, (21, 63) here, is ringed in white.
    EXPECT_EQ(at(toPixel(21) + heatWorstRing, toPixel(63)), 0xFFFFFFu);
    EXPECT_EQ(at(toPixel(21), toPixel(63) - heatWorstRing), 0xFFFFFFu);
    // Three pixels in from the swatch's corner is inside its colour. The verdict inNoTriangle is
    // not in this list; its colour is checked on the example world below.
    for (const EyeVerdict v : {EyeVerdict::fine, EyeVerdict::missed, EyeVerdict::overfilled, EyeVerdict::unseenColumns})
      EXPECT_EQ(at(heatSwatchX(v) + 3, heatSwatchY + 3), verdictRgb(v)) << "legend swatch " << static_cast<int>(v);
    // Counts pixels of the text colour from 12 rows below the swatches' top to the end of the
    // legend. A minimum is asked for instead of exact glyphs, so the wording may change.
    int captionPixels = 0;
    for (int y = heatSwatchY + 12; y < screenHeight + heatLegendHeight; y++)
      for (int x = 0; x < screenWidth; x++) captionPixels += at(x, y) == 0xE0E0E0u;
    EXPECT_GT(captionPixels, 500) << "the caption's three lines";
  }
  // The example has eyes on its diagonal, in no triangle: grey outlines with
  // the map showing through.
  ASSERT_EQ(tool({"coverage", example, "-o", "example.png"}, dir).status, 0);
  std::vector<std::uint32_t> pixels;
  int width = 0, height = 0;
  ASSERT_EQ(readRgbPng((dir.path() + "/example.png").c_str(), pixels, width, height), "");
  const auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; };
  // 21 is 11 past 10 and 51 is 11 past 40, so the point is on the diagonal. It is also on the
  // lattice of eyes, 6 right of and 4 above (15, 55).
  const int cx = toPixel(21), cy = toPixel(51); // on the diagonal from (10, 40) to (50, 80)
  EXPECT_EQ(at(cx - heatEyeHalf, cy - heatEyeHalf), verdictRgb(EyeVerdict::inNoTriangle));
  EXPECT_NE(at(cx + 1, cy - 1), verdictRgb(EyeVerdict::inNoTriangle)) << "the outline is hollow";
  // Both commands are refused as misuse, with status 2: a scale needs a picture to apply to, and 9
  // is not an accepted scale.
  EXPECT_EQ(tool({"coverage", example, "--scale", "2"}, dir).status, 2) << "--scale without -o";
  EXPECT_EQ(tool({"coverage", example, "-o", "x.png", "--scale", "9"}, dir).status, 2);
}

// The quick answer shrink searches with is judgeEye's, at every key
// position of the demo; and a frame of more columns than allowed counts as
// none.
TEST(Coverage, TheQuickMissIsTheJudgedOne) {
  loadWorld(readFile(WORLDS_DIR "/demo/world.txt"));
  graphicsMode();
  bool tooMany = false;
  int misses = 0;
  for (const Vec2D at : keyLatticeInMesh(1000000, tooMany)) {
    const EyeOutcome judged = judgeEye(at);
    // An eye in no triangle has no frame to judge, so it must count as no miss whatever its other
    // fields say.
    const bool missed = judged.triangle >= 0 && judged.missed > 0;
    // The limit of 1048576 columns is there to be out of reach, so that only the judgement itself
    // is compared. The limit of 0 below tests the cut-off.
    EXPECT_EQ(sweepMisses(at, 1L << 20), missed) << "eye (" << at.x << ", " << at.y << ")";
    if (missed) {
      EXPECT_FALSE(sweepMisses(at, 0)) << "its frame has columns";
    }
    misses += missed;
  }
  // If the demo had no misses, an answer of false everywhere would pass the loop above.
  EXPECT_GT(misses, 10);
}

TEST(ToolCoverage, RefusesWhatTheProgramRefuses) {
  TempDir dir;
  const std::string bad = dir.write("bad.txt", "10,40\nnonsense\n");
  for (const char* sub : {"coverage", "explore"}) {
    SCOPED_TRACE(sub);
    const ProcessResult r = tool({sub, bad}, dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("trimaze-tool: " + bad + ":2: ", 0), 0u) << r.err;
    const ProcessResult usage = tool({sub, "--eye", "1"}, dir);
    EXPECT_EQ(usage.status, 2) << usage.err;
    const ProcessResult help = tool({sub, "--help"}, dir);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind(std::string("usage: trimaze-tool ") + sub, 0), 0u) << help.out;
  }
  const ProcessResult overview = tool({"--help"}, dir);
  EXPECT_NE(overview.out.find("  coverage "), std::string::npos);
  EXPECT_NE(overview.out.find("  explore "), std::string::npos);
}

TEST(ToolExplore, SaysWhenThereIsNoScreen) {
  TempDir dir;
  const std::string path = dir.write("world.txt", exampleWorld);
  std::vector<std::string> argv{TOOL_BINARY, "explore", path};
  // The names are those of the variables through which X11, Wayland and SDL choose a display; the
  // message expected is the one for a process that finds none.
  const ProcessResult r = runProcess(argv, dir.path(), {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "trimaze-tool: cannot open the graphics screen: no display found (run it in a desktop session, or "
                   "under xvfb-run)\n");
}

// shrink: the same world every time, within the bound its help states,
// still missing at its eye, seen whole by the sound sweep, a world check
// says nothing against but where it lies; the gallery is what it makes now,
// and shrinking a gallery world again leaves it as it is.
TEST(ToolShrink, CutsAWorldDownToASmallOneThatStillMisses) {
  TempDir dir;
  const std::string demo = dir.write("demo.txt", readFile(WORLDS_DIR "/demo/world.txt"));
  // The mazes are generated with constant seeds, because the worlds shrunk from them are compared
  // byte for byte with the gallery.
  ASSERT_EQ(tool({"gen", "--cols", "9", "--rows", "9", "--seed", "1", "-o", "maze.txt"}, dir).status, 0);
  ASSERT_EQ(tool({"gen", "--cols", "6", "--rows", "4", "--seed", "1", "--loops", "3", "-o", "loops.txt"}, dir).status,
            0);
  // The first line of eye.txt without its newline, in the x,y form that --eye takes. A file
  // without a newline is used whole, since substr accepts npos as a length.
  const auto galleryEye = [](const char* name) {
    std::string eye = readFile(std::string(WORLDS_DIR) + "/gallery/" + name + "/eye.txt");
    return eye.substr(0, eye.find('\n'));
  };
  for (const char* name : {"demo-miss", "maze-9x9-miss", "maze-6x4-miss"})
    dir.write(std::string(name) + ".txt", readFile(std::string(WORLDS_DIR) + "/gallery/" + name + "/world.txt"));
  const struct {
    std::vector<std::string> args;
    std::string eye;
    const char* gallery; // the gallery world it makes
    bool twice;          // run again, to see the same world come out
  } cases[] = {
      {{"shrink", "demo.txt"}, "11,57", "demo-miss", false},
      {{"shrink", "demo.txt", "--eye", "11,57"}, "11,57", "demo-miss", true},
      {{"shrink", "maze.txt"}, galleryEye("maze-9x9-miss"), "maze-9x9-miss", false},
      {{"shrink", "loops.txt"}, galleryEye("maze-6x4-miss"), "maze-6x4-miss", false},
      // A gallery world shrunk again is left as it is.
      {{"shrink", "demo-miss.txt", "--eye", galleryEye("demo-miss")}, galleryEye("demo-miss"), "demo-miss", false},
      {{"shrink", "maze-9x9-miss.txt", "--eye", galleryEye("maze-9x9-miss")},
       galleryEye("maze-9x9-miss"),
       "maze-9x9-miss",
       false},
      {{"shrink", "maze-6x4-miss.txt", "--eye", galleryEye("maze-6x4-miss")},
       galleryEye("maze-6x4-miss"),
       "maze-6x4-miss",
       false},
  };
  for (const auto& c : cases) {
    // With --eye present the arguments number four and the last is the eye, which tells apart the
    // two cases that start from demo.txt.
    SCOPED_TRACE(c.args[1] + (c.args.size() > 3 ? " " + c.args[3] : ""));
    std::vector<std::string> args = c.args;
    // The output name goes last so that the second run can replace it through args.back(). Each
    // case overwrites first.txt, which is why it is read back straight after the run.
    args.insert(args.end(), {"-o", "first.txt"});
    const ProcessResult first = tool(args, dir);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_NE(first.out.find("from the eye at (" + c.eye + ")"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("index.html#v=1&mode=explore&text="), std::string::npos) << first.out;
    const std::string shrunk = readFile(dir.path() + "/first.txt");
    if (c.twice) {
      args.back() = "second.txt";
      ASSERT_EQ(tool(args, dir).status, 0);
      EXPECT_EQ(readFile(dir.path() + "/second.txt"), shrunk) << "the same input gives the same world";
    }
    // Compares bytes, so a change to shrink, gen or the demo world that alters the result also
    // means making the gallery again.
    EXPECT_EQ(readFile(std::string(WORLDS_DIR) + "/gallery/" + c.gallery + "/world.txt"), shrunk)
        << "the gallery is stale: make gallery";
    // Loads the shrunk world into this process, which sets tCount; the runs of the tool leave the
    // globals here untouched.
    loadWorld(shrunk);
    EXPECT_LE(tCount, 5) << "the bound shrink's help states";
    const ProcessResult both = tool({"coverage", "first.txt", "--eye", c.eye, "--sweep", "both", "--json"}, dir);
    ASSERT_EQ(both.status, 0) << both.err;
    const json got = json::parse(both.out);
    // One eye was asked for, so 1 means that the miss survived the shrinking, and the 0 below that
    // the sound sweep has none from the same eye.
    EXPECT_EQ(got["sweeps"]["designed"]["missed"], 1) << "the miss is kept";
    EXPECT_EQ(got["sweeps"]["sound"]["missed"], 0);
    const ProcessResult checked = tool({"check", "first.txt"}, dir);
    EXPECT_EQ(checked.status, 0) << "a world trimaze reads";
    std::istringstream lines(checked.out);
    // Warnings leave the status at 0, so they are looked for in the text. Only those about the
    // start position or about what the keys can reach are accepted, since cutting a world down may
    // remove either; any other fails the test.
    for (std::string line; std::getline(lines, line);)
      if (line.find(": warning: ") != std::string::npos) {
        EXPECT_TRUE(line.find("start position") != std::string::npos ||
                    line.find("the keys can reach") != std::string::npos)
            << "nothing against the mesh itself: " << line;
      }
  }
  // Both commands are well formed but have nothing to shrink: one asks for the sound sweep, the
  // other for an eye of the demo without a miss. Hence status 1 and not the 2 of a usage error.
  for (const std::vector<std::string>& refused :
       {std::vector<std::string>{"shrink", "demo.txt", "--sweep", "sound"}, {"shrink", "demo.txt", "--eye", "15,55"}}) {
    const ProcessResult r = tool(refused, dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("no miss to keep"), std::string::npos) << r.err;
  }
}

} // namespace
