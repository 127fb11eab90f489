// trimaze-tool run as a process on bundled and made-up worlds.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/frame.h"
#include "canvas/canvas.h"
#include "formats/png.h"
#include "platform/scripted.h"
#include "tests/canvas/animation.h"
#include "tests/support/process.h"
#include "tests/support/recorder.h"
#include "tests/support/worlds.h"
#include "view/draw.h"

namespace {

using nlohmann::json;

// Starts the command-line tool as a child process and compares its exit status, its output and the
// files it leaves with what they should be. tool() puts TOOL_BINARY before the given words and
// runs in the test's TempDir, so a relative name such as world.txt is found there, and the
// optional last argument becomes standard input. For pictures and traces the expected side is
// drawn in this process by expectedFrame() and expectedTrace(), which work on the shared eye and
// canvas and so set up the world, the script and the screen anew before drawing. Status 0 is
// success, 1 a failed run or an error found, 2 bad arguments.
ProcessResult tool(const std::vector<std::string>& args, const TempDir& dir, const std::string& input = "") {
  std::vector<std::string> argv{TOOL_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return runProcess(argv, dir.path(), {}, input);
}

TEST(ToolCheck, ACleanWorldHasNoFindings) {
  TempDir dir;
  const std::string path = std::string(WORLDS_DIR) + "/demo/world.txt";
  const ProcessResult demo = tool({"check", "--strict", path}, dir);
  EXPECT_EQ(demo.status, 0) << demo.out;
  // The report is compared whole, so the counts are part of the contract: a change to the demo
  // world has to be carried over to these figures.
  EXPECT_EQ(demo.out, path + ": 88 vertices, 140 triangles, 0 errors, 0 warnings\n");
  // The worked examples are kept as they are, positions on a diagonal and all.
  const std::string onTheDiagonal =
      "warning: 20 positions the keys can reach inside the mesh lie in no triangle (on an "
      "edge or a vertex), where the view is blank: (11, 41), (13, 43), (15, 45), (17, 47), "
      "...\n";
  // Keys move the eye by 2 from (15, 55), so both coordinates stay odd. On the line y = x + 30
  // that gives (11, 41), (13, 43) and so on, and twenty such steps end at (49, 79).
  dir.write("world.txt", exampleWorld);
  // With no file named, check reads world.txt in its working directory. With "-" it reads standard
  // input and puts <stdin> where the name would be, in the findings as well as in the closing
  // line.
  EXPECT_EQ(tool({"check"}, dir).out,
            "world.txt: " + onTheDiagonal + "world.txt: 4 vertices, 2 triangles, 0 errors, 1 warning\n");
  EXPECT_EQ(tool({"check", "-"}, dir, exampleWorld).out,
            "<stdin>: " + onTheDiagonal + "<stdin>: 4 vertices, 2 triangles, 0 errors, 1 warning\n");
}

// One world and the line that check must print for it. The finding is kept without its newline,
// which the loop adds, and status is the one of a run without --strict, so a case that gives only
// warnings expects 0.
struct CheckCase {
  const char* name;
  std::string text;
  std::string finding; // one line of the report
  int status;
};

TEST(ToolCheck, ReportsEachProblemAtItsLine) {
  const std::string square = "10,40\n50,40\n50,80\n10,80\n-1\n";
  const CheckCase cases[] = {
      {"a record the program refuses", "10,40\n10 ,40\n-1\n-1\n",
       "world.txt:2: error: expected a vertex \"x,y\", found \"10 ,40\"", 1},
      {"a clockwise triangle", square + "0,1,2,0,1,1\n0,3,2,1,1,0\n-1\n",
       "world.txt:6: warning: triangle 0 is listed clockwise; the sweep needs counter-clockwise on the screen", 0},
      {"zero area", "10,40\n20,40\n30,40\n10,80\n-1\n0,3,2,1,1,1\n0,1,2,1,1,1\n-1\n",
       "world.txt:7: warning: triangle 1 has zero area", 0},
      {"a repeated vertex", square + "0,2,1,0,1,1\n0,3,2,1,1,0\n0,3,3,1,1,1\n-1\n",
       "world.txt:8: warning: triangle 2 names vertex 3 twice", 0},
      {"an edge of three triangles", square + "0,2,1,0,1,1\n0,3,2,1,1,0\n2,0,1,1,1,1\n-1\n",
       "world.txt:8: warning: the edge between vertices 0 and 2 is shared by 3 triangles (0, 1, 2); each links only "
       "one "
       "other",
       0},
      {"a shared edge run the same way", square + "0,2,1,0,1,1\n2,3,0,1,1,0\n-1\n",
       "world.txt:7: warning: triangle 0 and triangle 1 both run the edge between vertices 0 and 2 the same way: one "
       "of "
       "them is clockwise",
       0},
      {"sides that disagree", square + "0,2,1,0,1,1\n0,3,2,1,1,1\n-1\n",
       "world.txt:7: warning: triangle 0 and triangle 1 disagree on the edge between vertices 0 and 2 (open in 0, wall "
       "in 1); triangle 0's flag wins: open",
       0},
      {"a zero-length wall in a triangle", "0,0\n40,40\n40,40\n-1\n0,1,2,1,1,1\n-1\n",
       "world.txt:5: warning: triangle 0, edge 1: a wall of zero length", 0},
      {"a coordinate that underflows to 0", "10,40\n50,40\n50,80\n10,80\n1e-50,99\n-1\n0,2,1,0,1,1\n0,3,2,1,1,0\n-1\n",
       "world.txt:5: warning: vertex 4 has a coordinate too small for a float: it reads as 0, at (0, 99)", 0},
      {"an unused vertex", "10,40\n50,40\n50,80\n10,80\n99,99\n-1\n0,2,1,0,1,1\n0,3,2,1,1,0\n-1\n",
       "world.txt:5: warning: vertex 4 is used by no triangle", 0},
      {"two vertices at one place", "10,40\n50,40\n50,80\n10,80\n50,80\n-1\n0,2,1,0,1,1\n0,3,4,1,1,0\n-1\n",
       "world.txt:5: warning: vertices 2 and 4 are both at (50, 80)", 0},
      {"a start outside every triangle", "100,40\n150,40\n150,80\n-1\n0,2,1,1,1,1\n-1\n",
       "world.txt: warning: the start position (15, 55) lies in no triangle", 0},
      {"a start on an edge", "10,40\n20,40\n20,70\n10,70\n-1\n0,2,1,0,1,1\n0,3,2,1,1,0\n-1\n",
       "world.txt: warning: the start position (15, 55) lies on an edge of triangle 0, so it is in no triangle", 0},
  };
  // A new directory for each case keeps one case's world.txt from being read by the next.
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.write("world.txt", c.text);
    const ProcessResult r = tool({"check"}, dir);
    // The finding is looked for inside the report rather than compared with all of it, since one
    // world can earn several findings. The added newline makes the match reach the end of the
    // line, so a message with extra words after it fails.
    EXPECT_NE(r.out.find(c.finding + "\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.status, c.status);
  }
}

TEST(ToolCheck, RefusesAFileThatNeverEndsAtItsFirstLine) {
  TempDir dir;
  // /dev/zero gives NUL bytes without end and never a newline, so a reader that waits for a whole
  // line or a whole file would not return. The message quotes 60 characters, each NUL shown as
  // '?', and then marks the cut with "...".
  const ProcessResult r = tool({"check", "/dev/zero"}, dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "/dev/zero:1: error: expected a vertex \"x,y\", found \"" + std::string(60, '?') +
                       "...\"\n/dev/zero: 1 error, 0 warnings\n");
}

TEST(ToolCheck, StrictCountsWarningsAsErrors) {
  TempDir dir;
  // The same world as the case of a start outside every triangle, which passes with status 0 when
  // --strict is absent. Here the finding changes its word to error, moves from the warning count
  // to the error count, and makes the status 1.
  dir.write("world.txt", "100,40\n150,40\n150,80\n-1\n0,2,1,1,1,1\n-1\n");
  const ProcessResult r = tool({"check", "--strict"}, dir);
  EXPECT_EQ(r.out, "world.txt: error: the start position (15, 55) lies in no triangle\n"
                   "world.txt: 3 vertices, 1 triangle, 1 error, 0 warnings\n");
  EXPECT_EQ(r.status, 1);
}

// The canvas of the frame the program would show, drawn in this process.
Frame expectedFrame(const std::string& world, Vec2D from, const std::string& keys) {
  // Takes over the process-wide world, script, screen and eye, and leaves them changed. The eye is
  // placed after the setup calls, so that the position passed in is the one drawn from.
  loadWorld(world);
  resetScript();
  graphicsMode();
  eye = from;
  // Only the eye's final position matters, as nothing is drawn between keys. Each key is a step of
  // 2 with y growing downwards: "662" from (15, 55) gives (19, 57). Other characters do nothing
  // here, so callers pass only the moves that should count.
  for (char k : keys) {
    if (k == '8') eye.y -= 2;
    if (k == '2') eye.y += 2;
    if (k == '4') eye.x -= 2;
    if (k == '6') eye.x += 2;
  }
  drawFrame();
  return currentCanvas();
}

TEST(ToolRender, WritesTheFramesPixelsAsAPalettePng) {
  TempDir dir;
  dir.write("world.txt", roomWorld);
  // args goes to the tool, while eyeAt and keys describe the same frame for expectedFrame(). The
  // two key strings differ on purpose: q or Q ends the tool's run, so "662Q" is matched by "662"
  // and "66q66" by "66". The cases also cover both ways of giving a value, after a space and after
  // "=", the second with a negative number and a fraction.
  struct Case {
    std::vector<std::string> args;
    Vec2D eyeAt;
    std::string keys;
  } cases[] = {
      {{"render"}, Vec2D(15, 55), ""},
      {{"render", "--keys", "662Q", "-o", "frame.png"}, Vec2D(15, 55), "662"},
      {{"render", "--eye=-3,50.5", "--keys=66q66"}, Vec2D(-3, 50.5f), "66"},
      {{"render", "--eye", "45,75", "world.txt"}, Vec2D(45, 75), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    std::remove((dir.path() + "/frame.png").c_str()); // a default name never replaces a file
    const ProcessResult r = tool(c.args, dir);
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
    // readPalettePng() returns an error text, empty on success, and hands back the pixels as
    // palette numbers, which is also what the canvas holds.
    ASSERT_EQ(readPalettePng((dir.path() + "/frame.png").c_str(), pixels, width, height), "");
    // The size is asserted before the pixels are compared because std::equal takes its length from
    // the first range alone: a larger image would make it read past the end of want.
    ASSERT_EQ(width, screenWidth);
    ASSERT_EQ(height, screenHeight);
    const Frame want = expectedFrame(roomWorld, c.eyeAt, c.keys);
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), want.begin())) << "the PNG differs from the canvas";
  }
  // "-o -" writes the same image to standard output.
  const ProcessResult toFile = tool({"render", "-o", "file.png"}, dir);
  const ProcessResult toOutput = tool({"render", "-o", "-"}, dir);
  ASSERT_EQ(toOutput.status, 0) << toOutput.err;
  EXPECT_EQ(toOutput.out, readFile(dir.path() + "/file.png"));
  // The first byte of a PNG is 0x89, so the letters stand at positions 1 to 3.
  EXPECT_EQ(toOutput.out.substr(1, 3), "PNG");
}

TEST(ToolRender, ScalesTheImageByWholePixels) {
  TempDir dir;
  dir.write("world.txt", exampleWorld);
  ASSERT_EQ(tool({"render", "--scale", "3", "-o", "big.png"}, dir).status, 0);
  std::vector<std::uint8_t> pixels;
  int width = 0, height = 0;
  ASSERT_EQ(readPalettePng((dir.path() + "/big.png").c_str(), pixels, width, height), "");
  EXPECT_EQ(width, 3 * screenWidth);
  EXPECT_EQ(height, 3 * screenHeight);
  const Frame want = expectedFrame(exampleWorld, Vec2D(15, 55), "");
  // Each screen pixel becomes a block of 3 by 3, so an image pixel is traced back by whole
  // division: (10, 7) comes from (3, 2). Steps of 5 and 7 save time, and as neither is a multiple
  // of 3 the samples still fall on all nine places within a block.
  for (int y = 0; y < height; y += 7)
    for (int x = 0; x < width; x += 5)
      ASSERT_EQ(pixels[static_cast<size_t>(y * width + x)], want[static_cast<size_t>((y / 3) * screenWidth + x / 3)])
          << "pixel (" << x << ", " << y << ")";
}

// The sweep record of a frame, drawn in this process.
SweepRecord expectedTrace(const std::string& world) {
  // Follows the same order as expectedFrame(). The recording is set up last, just before the one
  // drawFrame(), so that the record holds that frame's sweep, and record is declared before
  // recording so that it is destroyed after it.
  loadWorld(world);
  resetScript();
  graphicsMode();
  eye = Vec2D(15, 55);
  SweepRecord record;
  Recording recording(record);
  drawFrame();
  return record;
}

TEST(ToolTrace, PrintsEveryCallAndColumnAsTheSweepMadeThem) {
  TempDir dir;
  for (const std::string* world : {&exampleWorld, &roomWorld}) {
    dir.write("world.txt", *world);
    const ProcessResult r = tool({"trace"}, dir);
    ASSERT_EQ(r.status, 0) << r.err;
    const json trace = json::parse(r.out);
    const SweepRecord want = expectedTrace(*world);
    EXPECT_EQ(trace["eye"], json::array({15, 55}));
    EXPECT_EQ(trace["triangle"], 1);
    EXPECT_TRUE(trace["guards"].empty());
    // Asserted, not merely expected, because the loop below uses one index for both lists.
    ASSERT_EQ(trace["calls"].size(), want.calls.size());
    size_t columns = 0;
    for (size_t k = 0; k < want.calls.size(); k++) {
      const json& got = trace["calls"][k];
      const RecordedCall& call = want.calls[k];
      SCOPED_TRACE("call " + std::to_string(k));
      EXPECT_EQ(got["depth"], call.depth);
      EXPECT_EQ(got["edge"], json::array({call.front.tIdx, call.front.eIdx}));
      // fills runs parallel to calls: entry k is the triangle of the front edge of call k.
      EXPECT_EQ(trace["fills"][k], call.front.tIdx);
      EXPECT_EQ(got["case"], sweepCaseName(call.how));
      EXPECT_EQ(got.contains("columns"), call.how == SweepCase::wall);
      // Only a wall call carries columns. The key has to be tested first because got is const, and
      // reading a missing key of a const json object with [] is undefined.
      if (!got.contains("columns")) continue;
      ASSERT_EQ(got["columns"].size(), call.columns.size());
      for (size_t c = 0; c < call.columns.size(); c++) {
        // Read back as the same float, to the last bit.
        EXPECT_EQ(static_cast<float>(got["columns"][c][0].get<double>()), call.columns[c].x);
        EXPECT_EQ(static_cast<float>(got["columns"][c][1].get<double>()), call.columns[c].y);
      }
      columns += call.columns.size();
    }
    // The totals are fixed numbers so that the comparison cannot pass on two equally empty
    // records. The world is told apart by its address, which works because the loop walks over
    // pointers to the two originals.
    EXPECT_EQ(columns, world == &exampleWorld ? 40u : 80u);
  }
}

TEST(ToolTrace, AnEyeInNoTriangleSweepsNothing) {
  TempDir dir;
  dir.write("world.txt", exampleWorld);
  // (20, 50) is on the example world's diagonal, y = x + 30, and a point on an edge belongs to
  // neither triangle. The tool reports that as triangle -1 with empty lists, which are present in
  // the output rather than left out.
  const json trace = json::parse(tool({"trace", "--eye=20,50"}, dir).out);
  EXPECT_EQ(trace["triangle"], -1);
  EXPECT_TRUE(trace["calls"].empty());
  EXPECT_TRUE(trace["fills"].empty());
}

TEST(ToolGen, MazesAreDeterministicValidAndWithinCapacity) {
  TempDir dir;
  // The same request is made twice, once with spaces and once with "=", so equal output shows both
  // that a seed fixes the maze and that the two spellings mean the same. Seed 43 must then give
  // another maze, or the seed would have no effect.
  const ProcessResult a = tool({"gen", "--cols", "9", "--rows", "9", "--seed", "42", "--loops", "5"}, dir);
  const ProcessResult b = tool({"gen", "--cols=9", "--rows=9", "--seed=42", "--loops=5"}, dir);
  const ProcessResult other = tool({"gen", "--cols", "9", "--rows", "9", "--seed", "43", "--loops", "5"}, dir);
  ASSERT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(a.out, b.out);
  EXPECT_NE(a.out, other.out);
  const ProcessResult checked = tool({"check", "--strict", "-"}, dir, a.out);
  // A grid of 9 by 9 cells has 10 x 10 = 100 corners and two triangles a cell, 162 in all. That is
  // exactly the 100 vertices a world holds, so this is also the test of the largest size.
  EXPECT_EQ(checked.out, "<stdin>: 100 vertices, 162 triangles, 0 errors, 0 warnings\n");
  EXPECT_EQ(checked.status, 0);
  // A cell of 7.5 puts vertices at fractions, and the strict check of the written file shows that
  // they are read back without even a warning.
  ASSERT_EQ(tool({"gen", "--cols", "3", "--rows", "2", "--cell", "7.5", "-o", "small.txt"}, dir).status, 0);
  EXPECT_EQ(tool({"check", "--strict", "small.txt"}, dir).status, 0);
  // 11 by 8 cells need 12 x 9 = 108 corners. Being over capacity counts as a bad argument, hence
  // status 2 and not 1.
  const ProcessResult tooBig = tool({"gen", "--cols", "11", "--rows", "8"}, dir);
  EXPECT_EQ(tooBig.status, 2);
  EXPECT_NE(tooBig.err.find("108 vertices, more than the 100 a world holds"), std::string::npos) << tooBig.err;
  EXPECT_EQ(tool({"gen", "--cols", "20", "--rows", "4"}, dir).status, 2) << "84 vertices but 160 triangles is fine";
}

TEST(ToolBench, PrintsTheFiguresAsJson) {
  TempDir dir;
  dir.write("world.txt", exampleWorld);
  const ProcessResult r = tool({"bench", "--frames", "5", "--json"}, dir);
  ASSERT_EQ(r.status, 0) << r.err;
  const json figures = json::parse(r.out);
  EXPECT_EQ(figures["frames"], 5);
  for (const char* part : {"sweep_us", "frame_us", "memset_us"}) {
    EXPECT_GT(figures[part]["median"].get<double>(), 0) << part;
    // Equality is allowed because both figures come from the same few samples: with so few runs,
    // or with equal timings, the 90th percentile can be the median itself.
    EXPECT_GE(figures[part]["p90"].get<double>(), figures[part]["median"].get<double>()) << part;
  }
  // The ratio is of the two medians printed, to the printed precision.
  const double ratio = figures["frame_us"]["median"].get<double>() / figures["memset_us"]["median"].get<double>();
  // The tool rounds what it prints, so a ratio worked out again from printed medians can be
  // slightly off. One percent of the ratio leaves room for that.
  EXPECT_NEAR(figures["frame_x_memset"].get<double>(), ratio, ratio * 1e-2);
}

TEST(ToolBench, TimesTheChecksStartAgainstTheCProgramThatOnlyReadsTheFile) {
  TempDir dir;
  dir.write("world.txt", exampleWorld);
  // --starts 3 asks for the start-up timings as well. One frame is enough here, since only the
  // start figures are looked at.
  const ProcessResult r = tool({"bench", "--frames", "1", "--starts", "3", "--json"}, dir);
  ASSERT_EQ(r.status, 0) << r.err;
  const json figures = json::parse(r.out);
  for (const char* program : {"check_start_ms", "c_start_ms"}) {
    EXPECT_GT(figures[program]["median"].get<double>(), 0) << program;
    EXPECT_GE(figures[program]["p90"].get<double>(), figures[program]["median"].get<double>()) << program;
  }
  const double ratio =
      figures["check_start_ms"]["median"].get<double>() / figures["c_start_ms"]["median"].get<double>();
  EXPECT_NEAR(figures["check_start_x_c"].get<double>(), ratio, ratio * 1e-2);
  const ProcessResult text = tool({"bench", "--frames", "1", "--starts", "3"}, dir);
  EXPECT_NE(text.out.find("x a C program reading the file"), std::string::npos) << text.out;
  // Standard input cannot be read again by the check, and none asked is none timed.
  for (const auto& words : {std::vector<std::string>{"bench", "-", "--frames", "1", "--json"},
                            std::vector<std::string>{"bench", "--frames", "1", "--starts", "0", "--json"}}) {
    // The world is passed as input to both runs, but only the one with "-" reads it; the other
    // takes world.txt from the directory.
    const ProcessResult untimed = tool(words, dir, exampleWorld);
    ASSERT_EQ(untimed.status, 0) << untimed.err;
    const json none = json::parse(untimed.out);
    // The three keys stay in the output with null as their value, so a reader of the JSON can tell
    // that nothing was timed from a time of 0, and need not test whether the key exists.
    EXPECT_TRUE(none["check_start_ms"].is_null() && none["c_start_ms"].is_null() && none["check_start_x_c"].is_null())
        << untimed.out;
  }
}

TEST(ToolUsage, BadArgumentsGiveAUsageMessageAndStatusTwo) {
  TempDir dir;
  // The first entry is a run with no words at all. The last gen cases are numbers that can be
  // parsed but make no usable maze: nine cells of 1e38 pass the largest float, about 3.4e38, and
  // near 3e38 neighbouring floats are some 2e31 apart, so cell corners would fall together.
  const std::vector<std::string> bad[] = {{},
                                          {"frobnicate"},
                                          {"check", "--bogus"},
                                          {"check", "a.txt", "b.txt"},
                                          {"render", "--eye", "15"},
                                          {"render", "--eye"},
                                          {"render", "--scale", "0"},
                                          {"trace", "--eye=x,y"},
                                          {"gen", "--rows", "3"},
                                          {"gen", "--cols", "3", "--rows", "-1"},
                                          {"gen", "--cols", "9", "--rows", "3", "--cell", "1e38"},
                                          {"gen", "--cols", "3", "--rows", "3", "--cell", "1e-9"},
                                          {"gen", "--cols", "3", "--rows", "3", "--cell", "1e-30"},
                                          {"gen", "--cols", "3", "--rows", "3", "--origin=3e38,0"},
                                          {"bench", "--frames", "many"},
                                          {"bench", "--starts", "-1"}};
  for (const auto& args : bad) {
    SCOPED_TRACE(args.empty() ? "nothing" : args.back());
    const ProcessResult r = tool(args, dir);
    EXPECT_EQ(r.status, 2);
    // rfind() with position 0 can match only at the start, so this asks whether the text begins
    // with the program's name. Other tests here use the same form.
    EXPECT_EQ(r.err.rfind("trimaze-tool", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("--help"), std::string::npos) << r.err;
  }
  const ProcessResult missing = tool({"render", "nowhere.txt"}, dir);
  // A file that cannot be opened is a failed run, not a misuse of the command line: status 1, one
  // line that names the file, and no pointer to --help.
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "trimaze-tool: nowhere.txt: cannot open: No such file or directory\n");
}

TEST(ToolUsage, HelpAndVersion) {
  TempDir dir;
  const ProcessResult overview = tool({"--help"}, dir);
  EXPECT_EQ(overview.status, 0);
  for (const char* sub : {"check", "render", "trace", "gen", "bench"}) {
    SCOPED_TRACE(sub);
    // The two spaces before and the one after match the command as an entry of the list, not the
    // same word in a sentence.
    EXPECT_NE(overview.out.find(std::string("  ") + sub + " "), std::string::npos);
    const ProcessResult help = tool({sub, "--help"}, dir);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind(std::string("usage: trimaze-tool ") + sub, 0), 0u) << help.out;
  }
  const ProcessResult version = tool({"--version"}, dir);
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("trimaze-tool ", 0), 0u);
}

// Output that cannot be written is a failure, said in one line: a full
// disk or a closed pipe must never pass for success.
TEST(ToolOutput, AFailedWriteToStandardOutputIsAnError) {
  TempDir dir;
  const std::string world = dir.write("world.txt", readFile(WORLDS_DIR "/demo/world.txt"));
  const std::string programs[] = {
      std::string(TOOL_BINARY) + " check " + world,
      std::string(TOOL_BINARY) + " trace " + world,
      std::string(TOOL_BINARY) + " coverage " + world,
      std::string(TOOL_BINARY) + " coverage --json " + world,
      std::string(TOOL_BINARY) + " render -o - " + world,
      std::string(TOOL_BINARY) + " gen --cols 3 --rows 3",
      std::string(TOOL_BINARY) + " --help",
      std::string(TRIMAZE_BINARY) + " --version",
      std::string(TRIMAZE_BINARY) + " " + world, // its progress lines, before any window
  };
  for (const std::string& program : programs) {
    SCOPED_TRACE(program);
    // The shell is there for the redirection. /dev/full accepts being opened and then fails writes
    // with "no space left", and only standard output goes to it, so the message on standard error
    // is still captured. The shell's status is that of the program it ran.
    const ProcessResult r = runProcess({"/bin/sh", "-c", program + " > /dev/full"}, dir.path(), {"DISPLAY"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
    // One newline means one message: a failure noticed at a write and again when the output is
    // closed must not be reported twice.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

TEST(ToolOutput, CoverageToStandardOutputWritesThePictureAlone) {
  TempDir dir;
  dir.write("world.txt", exampleWorld);
  const ProcessResult r = tool({"coverage", "-o", "-"}, dir);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string signature = "\x89PNG\r\n\x1a\n";
  ASSERT_EQ(r.out.compare(0, signature.size(), signature), 0);
  const size_t end = r.out.find("IEND");
  ASSERT_NE(end, std::string::npos);
  // The last chunk of a PNG has no data, so after its name come only the four bytes of its
  // checksum: 4 + 4 = 8 from the start of "IEND". A progress line mixed into the picture would
  // make the output longer.
  EXPECT_EQ(r.out.size(), end + 8) << "nothing after the PNG's last chunk";
}

TEST(ToolOutput, NamesAndTextAreShownWithoutTheirControlCharacters) {
  TempDir dir;
  // A control character in a file name is shown as its code, \x1b or \x07, while one in the quoted
  // text of a world becomes '?'. The byte-order mark is a string literal of its own because a hex
  // escape takes in all hex digits that follow it, and the 10 of the first vertex would be read as
  // part of \xbf.
  const struct {
    const char* name;
    std::string text;
    const char* expected;
  } cases[] = {
      {"esc\x1b[31mape.txt", "10,40\n", "esc\\x1b[31mape.txt:"},
      {"bell\a.txt", "10,40\n", "bell\\x07.txt:"},
      {"bom.txt",
       "\xef\xbb\xbf"
       "10,40\n50,40\n",
       "the file begins with a UTF-8 byte-order mark"},
      {"junk.txt", "10,4\x1b[0m0\n", "found \"10,4?[0m0\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    dir.write(c.name, c.text);
    const ProcessResult r = tool({"check", c.name}, dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find(c.expected), std::string::npos) << r.out;
    // Holds for the whole report, not only the expected part: a raw escape byte anywhere in it
    // could still act on the terminal.
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos) << r.out;
  }
}

} // namespace

namespace {

// Every shared library a run of the tool loads, as the dynamic loader tells
// it (dlopen included), one path a line.
std::string librariesLoaded(const std::vector<std::string>& args, const TempDir& dir) {
  // LD_DEBUG=files makes the glibc loader write its report to standard error, from where the names
  // are cut. In a line with "file=" at position 12 and " [0]" at 26, the name starts at 17 and is
  // 26 - 12 - 5 = 9 long, as libc.so.6 is. The second condition drops the loader's other lines
  // that mention a file.
  std::vector<std::string> argv{TOOL_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  const ProcessResult r = runProcess(argv, dir.path(), {"LD_DEBUG=files", "DISPLAY", "WAYLAND_DISPLAY"});
  std::string loaded;
  std::istringstream lines(r.err);
  for (std::string line; std::getline(lines, line);)
    if (line.find("file=") != std::string::npos && line.find("[0];  needed by") != std::string::npos)
      loaded += line.substr(line.find("file=") + 5, line.find(" [0]") - line.find("file=") - 5) + "\n";
  return loaded;
}

// The commands that open no window start like a small program: no SDL, no
// font library, no sound or display libraries behind them.
TEST(ToolStart, CommandsThatOpenNoWindowLoadNoSdl) {
  TempDir dir;
  const std::string world = dir.write("world.txt", exampleWorld);
  const std::vector<std::vector<std::string>> commands = {{"check", world},
                                                          {"render", world, "-o", "f.png"},
                                                          {"trace", world},
                                                          {"coverage", world},
                                                          {"gen", "--cols", "2", "--rows", "2"},
                                                          {"bench", world, "--frames", "5"},
                                                          {"explore", world, "--snapshot", "s.png"}};
  for (const auto& command : commands) {
    SCOPED_TRACE(command[0]);
    const std::string loaded = librariesLoaded(command, dir);
    // An empty report would pass all the tests for absent names below, so a library that must be
    // there is looked for first.
    EXPECT_NE(loaded.find("libc.so"), std::string::npos) << "the loader's report was read: " << loaded;
    for (const char* unwanted : {"SDL", "ttf", "X11", "asound", "pulse", "wayland"})
      EXPECT_EQ(loaded.find(unwanted), std::string::npos) << unwanted << " was loaded:\n" << loaded;
  }
  // The window, a program of its own, does load SDL.
  EXPECT_NE(librariesLoaded({"explore", world}, dir).find("libSDL2"), std::string::npos);
}

} // namespace

// A recorded session replays to a digest a step; against an earlier
// replay it names the first step that differs, here the one from which a
// moved vertex shows, and a session of a later format is refused by name.
TEST(ToolExploreSession, ReplaysAndNamesTheFirstStepThatDiffers) {
  TempDir dir;
  ASSERT_EQ(tool({"gen", "--cols", "2", "--rows", "3", "--seed", "3", "--loops", "1", "-o", "maze.txt"}, dir).status,
            0);
  const std::string world = dir.path() + "/maze.txt";
  // The eye and keys lines set up the start, which is step 0, and are not steps themselves.
  // Counting begins at "key s", which makes the press step 4, the drag step 5 and the last key
  // step 8: nine lines of output.
  dir.write("session.txt", "trimaze-session 1\neye 21,63\nkeys t\nkey s\nkey n\nkey n\npress 100 300\n"
                           "drag 120 250\nrelease 120 250\nseek 4\nkey x\n");
  const ProcessResult first = tool({"explore", world, "--session", "session.txt"}, dir);
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(std::count(first.out.begin(), first.out.end(), '\n'), 9) << "the start and eight events";
  EXPECT_EQ(first.out.rfind("step 0: start: ", 0), 0u) << first.out;
  EXPECT_NE(first.out.find("step 4: press 100 300: "), std::string::npos) << first.out;
  dir.write("expected.txt", first.out);
  const ProcessResult again = tool({"explore", world, "--session", "session.txt", "--expect", "expected.txt"}, dir);
  EXPECT_EQ(again.status, 0) << again.out << again.err;
  EXPECT_EQ(again.out, "all 9 steps as expected\n");

  // A world with one vertex moved shows from the start (the map draws it);
  // a replay that parts at one step is named at that step.
  std::string moved = readFile(world);
  // Relies on the maze of seed 3 having a vertex at (30.5, 64). If the generator ever places it
  // elsewhere, find() returns npos and replace() throws, so the test stops instead of comparing
  // two equal worlds.
  moved.replace(moved.find("30.5,64"), 7, "31.5,65");
  const std::string movedWorld = dir.write("moved.txt", moved);
  const ProcessResult differs =
      tool({"explore", movedWorld, "--session", "session.txt", "--expect", "expected.txt"}, dir);
  EXPECT_EQ(differs.status, 1);
  EXPECT_EQ(differs.out.rfind("step 0 (start) differs: ", 0), 0u) << differs.out;
  std::string tampered = first.out;
  const size_t step5 = tampered.find("step 5: ");
  // The character before the newline is changed in its lowest bit, '4' to '5' for example. It
  // always becomes a different character, and the length and the other steps stay as they were, so
  // step 5 is the only difference.
  tampered[tampered.find('\n', step5) - 1] ^= 1; // the last hex digit of step 5's digest
  dir.write("tampered.txt", tampered);
  const ProcessResult parted = tool({"explore", world, "--session", "session.txt", "--expect", "tampered.txt"}, dir);
  EXPECT_EQ(parted.status, 1);
  EXPECT_EQ(parted.out.rfind("step 5 (drag 120 250) differs: ", 0), 0u) << parted.out;

  const struct {
    const char* text;
    const char* said;
  } refused[] = {{"trimaze-session 2\neye 1,1\n", "line 1: a session of format 2; this trimaze-tool reads format 1"},
                 {"trimaze-session 1\nkey n\nwave 3\n", "line 3: \"wave 3\" is not an event of a session"},
                 {"eye 1,1\n", "line 1: not a session"}};
  for (const auto& r : refused) {
    SCOPED_TRACE(r.text);
    dir.write("bad.txt", r.text);
    const ProcessResult bad = tool({"explore", world, "--session", "bad.txt"}, dir);
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find(r.said), std::string::npos) << bad.err;
  }
}

namespace {

// Renders with the given words and returns the palette number of each pixel. The output is named
// with -o, so repeated calls in one directory may replace expected.png. The checks are EXPECT
// because ASSERT returns without a value and cannot be used in a function that returns one; after
// a failure the caller gets whatever pixels were read.
std::vector<std::uint8_t> renderedIndices(const TempDir& dir, const std::vector<std::string>& args) {
  std::vector<std::string> words{"render"};
  words.insert(words.end(), args.begin(), args.end());
  words.insert(words.end(), {"-o", "expected.png"});
  EXPECT_EQ(tool(words, dir).status, 0);
  std::vector<std::uint8_t> pixels;
  int width = 0, height = 0;
  EXPECT_EQ(readPalettePng((dir.path() + "/expected.png").c_str(), pixels, width, height), "");
  return pixels;
}

// The steps of the sweep, and the path of the eye, as GIFs: a frame a step
// in the screen's 16 colours, each as trimaze draws it.
TEST(ToolGif, StepsAndPathsAreTheProgramsFramesInTheScreensColours) {
  TempDir dir;
  const std::string demo = std::string(WORLDS_DIR) + "/demo/world.txt";
  ASSERT_EQ(tool({"explore", demo, "--eye", "11,57", "--gif", "steps.gif", "--delay", "50"}, dir).status, 0);
  const ProcessResult trace = tool({"trace", demo, "--eye", "11,57"}, dir);
  // The number of steps is taken from trace on the same world and eye, so the GIF is held to the
  // sweep itself and not to a fixed count.
  const size_t calls = json::parse(trace.out)["calls"].size();
  const Animation steps = readAnimationFile(dir.path() + "/steps.gif");
  EXPECT_EQ(steps.shown.size(), calls + 1) << "before the first call, then after each";
  EXPECT_EQ(steps.palette, std::vector<std::uint32_t>(palette, palette + 16));
  // back() on an empty list is undefined, so a GIF without frames has to stop the test here.
  ASSERT_FALSE(steps.shown.empty());
  EXPECT_EQ(steps.shown.back(), renderedIndices(dir, {demo, "--eye", "11,57"})) << "the last step is the frame";

  ASSERT_EQ(tool({"explore", demo, "--eye", "11,57", "--gif", "part.gif", "--from", "3", "--to", "7"}, dir).status, 0);
  // Both ends of the range are included: 3, 4, 5, 6 and 7 make five frames. A range that runs
  // backwards is a usage error and not an empty GIF.
  EXPECT_EQ(readAnimationFile(dir.path() + "/part.gif").shown.size(), 5u);
  EXPECT_EQ(tool({"explore", demo, "--gif", "x.gif", "--from", "7", "--to", "3"}, dir).status, 2);

  ASSERT_EQ(tool({"render", demo, "--keys", "6662", "--gif", "path.gif"}, dir).status, 0);
  const Animation path = readAnimationFile(dir.path() + "/path.gif");
  ASSERT_EQ(path.shown.size(), 5u) << "the start and one frame a key";
  // Frame k shows the eye after k keys, so frame 2 is the picture for "66", with the eye at (19,
  // 55).
  EXPECT_EQ(path.shown[2], renderedIndices(dir, {demo, "--keys", "66"}));
  EXPECT_EQ(path.shown.back(), renderedIndices(dir, {demo, "--keys", "6662"}));
}

// --explain: the GIF and the SVG of what the window shows, the panorama and
// a caption under the map; the bare frame otherwise. (The explained
// pictures' pixels are the explorer tests'.)
TEST(ToolGif, ExplainedStepsCarryThePanoramaAndACaption) {
  TempDir dir;
  const std::string demo = std::string(WORLDS_DIR) + "/demo/world.txt";
  ASSERT_EQ(tool({"explore", demo, "--eye", "11,57", "--keys", "t", "--gif", "why.gif", "--explain", "--from", "3",
                  "--to", "5"},
                 dir)
                .status,
            0);
  const Animation why = readAnimationFile(dir.path() + "/why.gif");
  ASSERT_EQ(why.error, "");
  ASSERT_EQ(why.shown.size(), 3u);
  // 614 rows against the 480 of the bare frame; the added rows hold what --explain puts below the
  // map.
  EXPECT_EQ(why.shown[0].size(), size_t(640) * 614) << "the map, the panorama and the caption";
  EXPECT_GT(why.palette.size(), 16u) << "the layers' colours beside the screen's";
  ASSERT_EQ(tool({"explore", demo, "--eye", "11,57", "--keys", "snn", "--svg", "why.svg", "--explain"}, dir).status, 0);
  EXPECT_NE(readFile(dir.path() + "/why.svg").find("<text id=\"caption\""), std::string::npos);
  // Without --gif or --svg there is no picture to explain, and the option is refused instead of
  // being ignored.
  const ProcessResult alone = tool({"explore", demo, "--explain"}, dir);
  EXPECT_EQ(alone.status, 2);
  EXPECT_NE(alone.err.find("--explain is for --gif and --svg"), std::string::npos) << alone.err;
}

// A GIF of the eye's path is encoded as its frames are drawn: ten thousand
// keys take no more memory than one does, give or take a few frames (a
// frame is 640 x 480 bytes, 300 kB; kept, they took 0.6 MB a key).
TEST(ToolGif, ALongPathsPeakMemoryStaysWithinAFewFrames) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the sanitizers' allocator holds freed memory back, so the peak says nothing of the program's";
#endif
  TempDir dir;
  dir.write("world.txt", exampleWorld);
  std::string keys;
  // Right and then left brings the eye back, so it only goes between (15, 55) and (17, 55) and
  // stays in the world however long the path is. 5000 pairs are the 10,000 keys.
  for (int k = 0; k < 5000; k++) keys += "64";
  const ProcessResult one = tool({"render", "--keys", "6", "--gif", "one.gif"}, dir);
  const ProcessResult many = tool({"render", "--keys", keys, "--gif", "many.gif"}, dir);
  ASSERT_EQ(one.status, 0) << one.err;
  ASSERT_EQ(many.status, 0) << many.err;
  const long frameKb = screenWidth * screenHeight / 1024;
  std::printf("# peak resident size: %ld kB for a GIF of 1 key, %ld kB for 10,000 keys (a frame is %ld kB)\n",
              one.peakKb, many.peakKb, frameKb);
  // Were the peak not measured, both figures could be 0 and their difference would pass the limit
  // below.
  ASSERT_GT(one.peakKb, 0);
  // Four frames of 300 kB allow 1200 kB. The run with one key is subtracted to take out what the
  // program needs in any case.
  EXPECT_LT(many.peakKb - one.peakKb, 4 * frameKb);
  const std::string gif = readFile(dir.path() + "/many.gif");
  EXPECT_EQ(gif.substr(0, 6), "GIF89a");
  EXPECT_EQ(gif.back(), ';') << "the file is whole: its trailer ends it";
}

// The frame as SVG: rasterised at its size it is the PNG but where a
// slanted line steps a pixel differently (24 pixels of 307,200 at most here).
TEST(ToolSvg, RasterisedItIsTheFramesPngWithinATenthOfAPercent) {
  // The comparison needs an outside rasteriser, so the test is skipped, not failed, on a machine
  // that has none.
  if (std::system("command -v rsvg-convert >/dev/null 2>&1") != 0) GTEST_SKIP() << "rsvg-convert is not installed";
  TempDir dir;
  const struct {
    const char* world;
    const char* eye;
  } frames[] = {{"demo", "11,57"}, {"demo", "15,55"}, {"example", "15,55"}, {"room", "15,55"}};
  for (const auto& f : frames) {
    SCOPED_TRACE(std::string(f.world) + " from " + f.eye);
    const std::string world = std::string(WORLDS_DIR) + "/" + f.world + "/world.txt";
    ASSERT_EQ(tool({"render", world, "--eye", f.eye, "--svg", "-o", "frame.svg"}, dir).status, 0);
    ASSERT_EQ(std::system(("cd '" + dir.path() + "' && rsvg-convert -w 640 -h 480 frame.svg -o svg.png").c_str()), 0);
    const std::vector<std::uint8_t> png = renderedIndices(dir, {world, "--eye", f.eye});
    std::vector<std::uint32_t> raster;
    int width = 0, height = 0;
    ASSERT_EQ(readRgbPng((dir.path() + "/svg.png").c_str(), raster, width, height), "");
    // The loop below indexes both pictures with one k, so their pixel counts must agree first.
    ASSERT_EQ(width * height, static_cast<int>(png.size()));
    size_t differ = 0;
    // The PNG gives palette numbers and the raster gives colours, so each number is looked up in
    // the palette before comparing. The limit is the same as differ < 307.2 for 307,200 pixels:
    // 307 may differ, 308 fail.
    for (size_t k = 0; k < png.size(); k++) differ += raster[k] != palette[png[k]];
    EXPECT_LT(differ * 1000, png.size()) << differ << " pixels of " << png.size() << " differ";
  }
  // With the truth shown, the explorer's SVG carries it: one shape a missed triangle.
  const std::string demo = std::string(WORLDS_DIR) + "/demo/world.txt";
  ASSERT_EQ(tool({"explore", demo, "--eye", "11,57", "--keys", "t", "--svg", "truth.svg"}, dir).status, 0);
  const std::string svg = readFile(dir.path() + "/truth.svg");
  EXPECT_NE(svg.find("<g id=\"truth\""), std::string::npos);
  // The shapes are counted by their fill, so the count holds only while nothing else in the SVG is
  // filled with this colour. Each search starts one past the last match, or it would find the same
  // one again.
  size_t missed = 0;
  for (size_t at = svg.find("fill=\"#ff40c0\""); at != std::string::npos; at = svg.find("fill=\"#ff40c0\"", at + 1))
    missed++;
  EXPECT_EQ(missed, 4u) << "the demo's four missed triangles from (11, 57)";
}

} // namespace
