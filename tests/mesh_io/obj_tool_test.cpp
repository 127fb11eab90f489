// trimaze-tool import and export run as a user runs them, and explore on
// an OBJ floor.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>

#include "formats/png.h"
#include "tests/support/process.h"
#include "tests/support/worlds.h"

namespace {

// The temporary directory is the working directory, so the tests can pass bare file names, and the
// messages they compare hold no path that changes from run to run.
ProcessResult tool(const std::vector<std::string>& args, const TempDir& dir) {
  std::vector<std::string> argv{TOOL_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return runProcess(argv, dir.path());
}

// A y-up floor as a modelling tool writes one: a 2 by 1 rectangle of two
// quads, normals and all, with the wall between them as a line element.
const std::string rooms = "# two rooms\no Floor\nv 0 0 0\nv 1 0 0\nv 2 0 0\nv 0 0 1\nv 1 0 1\nv 2 0 1\nvn 0 1 0\n"
                          "f 1//1 4//1 5//1 2//1\nf 2//1 5//1 6//1 3//1\nl 2 5\n";

// With -o the world goes to the file and the report to standard output, leaving standard error
// empty. The 2 by 1 floor is scaled by the smaller of 120 / 2 and 88 / 1, which is 60, and moved
// by (128 - 120) / 2 = 4 and (96 - 60) / 2 = 18. The wall l 2 5 is the edge 1-4, flagged in both
// triangles beside it: second in 0,4,1 and first in 1,4,5.
TEST(ToolImport, WritesTheWorldAndReportsItsSizeFindingsAndStart) {
  TempDir dir;
  dir.write("rooms.obj", rooms);
  const ProcessResult r = tool({"import", "rooms.obj", "--fit", "-o", "world.txt"}, dir);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(readFile(dir.path() + "/world.txt"), "4,18\n64,18\n124,18\n4,78\n64,78\n124,78\n-1,-1\n0,3,4,1,1,0\n"
                                                 "0,4,1,0,1,1\n1,4,5,1,1,0\n1,5,2,0,1,1\n-1,-1,-1,-1,-1,-1\n");
  const std::string expected =
      "rooms.obj: 6 vertices and 4 triangles from 2 faces, flat in xz (x across the map, z down it)\n"
      "rooms.obj: 6 walls on the boundary, 1 inside from line elements\n"
      "rooms.obj: fitted to the map: scaled by 60 and moved by (4, 18), so the world's x is 60 x + 4 and its y 60 z "
      "+ 18, of the file's x and z\n";
  EXPECT_EQ(r.out.substr(0, expected.size()), expected);
  // Then what check says of world.txt, and where the eye starts.
  EXPECT_NE(r.out.find("\nworld.txt: 6 vertices, 4 triangles, 0 errors, "), std::string::npos) << r.out;
  // Triangle 0 has the corners (4, 18), (4, 78) and (64, 78). Its long side passes y = 29 at x =
  // 15, and 55 lies beyond that, so inside.
  EXPECT_NE(r.out.find("\nworld.txt: the start position (15, 55) lies in triangle 0\n"), std::string::npos) << r.out;

  // Unfitted, the floor is two units wide, off the start: to standard
  // output, with the report on standard error.
  const ProcessResult plain = tool({"import", "rooms.obj"}, dir);
  EXPECT_EQ(plain.status, 0) << plain.err;
  // Without -o standard output carries the world's text and nothing else, so it can be piped or
  // redirected; in the report <stdout> stands where the file's name would. A floor that misses the
  // start position draws a warning and still ends with status 0.
  EXPECT_EQ(plain.out, "0,0\n1,0\n2,0\n0,1\n1,1\n2,1\n-1,-1\n0,3,4,1,1,0\n0,4,1,0,1,1\n1,4,5,1,1,0\n1,5,2,0,1,1\n"
                       "-1,-1,-1,-1,-1,-1\n");
  EXPECT_NE(plain.err.find("rooms.obj: note: the floor spans (0, 0) to (2, 1) and the map shows (0, 0) to (128, 96); "
                           "--fit scales and moves it onto the map\n"),
            std::string::npos)
      << plain.err;
  EXPECT_NE(plain.err.find("\n<stdout>: warning: the start position (15, 55) lies in no triangle\n"), std::string::npos)
      << plain.err;
  // All four triangles have the area 0.5 and the first wins the tie: its corners (0, 0), (0, 1)
  // and (1, 1) have their centroid at (1/3, 2/3).
  EXPECT_NE(plain.err.find("\n<stdout>: the start position (15, 55) lies in no triangle, so the explorer will put "
                           "the eye at (0.33333334, 0.6666667), the centroid of the largest triangle\n"),
            std::string::npos)
      << plain.err;
}

// Status 1 stands for input that is refused, 2 for a wrong command line. The import cases name an
// existing world as their output, so a tool that opened it for writing before accepting the input
// would lose its content; in the second case that file is the input as well. /dev/zero has no end,
// so the reader has to stop at the limit, and the length is reported rather than the zero bytes.
TEST(ToolImport, ARefusalIsOneLineAndLeavesTheOutputAlone) {
  TempDir dir;
  dir.write("bad.obj", "v 0 0 0\nv 1 0 0\nf 1 2 3\n");
  const std::string kept = dir.write("world.txt", exampleWorld);
  struct Refused {
    std::vector<std::string> args;
    std::string line;
  };
  const Refused cases[] = {
      {{"import", "bad.obj", "-o", "world.txt"},
       "trimaze-tool: bad.obj:3: a face names vertex 3, but the file has 2 "
       "vertices\n"},
      {{"import", "world.txt", "-o", "world.txt"},
       "trimaze-tool: world.txt:1: \"10,40\" is no OBJ statement, so this is not an OBJ file (a world file? import "
       "reads OBJ)\n"},
      {{"import", "missing.obj", "-o", "world.txt"},
       "trimaze-tool: missing.obj: cannot open: No such file or directory\n"},
      {{"import", "/dev/zero", "-o", "world.txt"},
       "trimaze-tool: /dev/zero: the file is longer than 1048576 bytes; no floor within the tables needs that much\n"},
      {{"export", "bad.obj", "-o", "out.obj"},
       "trimaze-tool: bad.obj:1: expected a vertex \"x,y\", found \"v 0 0 0\"\n"},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.args[1]);
    const ProcessResult r = tool(c.args, dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.line);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(readFile(kept), exampleWorld);
  }
}

TEST(ToolImport, BadOptionsAreUsageErrors) {
  TempDir dir;
  dir.write("rooms.obj", rooms);
  // The file rooms.obj exists and is good, so only the words are at fault: no file, two files, an
  // unknown plane, a negative weld distance, one that is no number, and import's --fit given to
  // export.
  const std::vector<std::string> cases[] = {
      {"import"},
      {"import", "rooms.obj", "other.obj"},
      {"import", "rooms.obj", "--plane", "xyz"},
      {"import", "rooms.obj", "--weld", "-1"},
      {"import", "rooms.obj", "--weld", "near"},
      {"export", "--fit"},
  };
  for (const std::vector<std::string>& args : cases) {
    SCOPED_TRACE(args.back());
    const ProcessResult r = tool(args, dir);
    EXPECT_EQ(r.status, 2);
    // The hint has to name the subcommand that was run, which is args[0], so that it leads to the
    // right help.
    EXPECT_NE(r.err.find("Try 'trimaze-tool " + args[0] + " --help'."), std::string::npos) << r.err;
  }
}

// With no input named, export reads world.txt from the working directory. The 8 walls are all on
// the boundary and belong to one triangle each, so exactly eight flags are set in the world that
// comes back.
TEST(ToolExport, WritesTheFloorThatImportReadsBack) {
  TempDir dir;
  dir.write("world.txt", roomWorld);
  const ProcessResult out = tool({"export", "-o", "room.obj"}, dir);
  EXPECT_EQ(out.status, 0) << out.err;
  EXPECT_EQ(out.out, "");
  const std::string obj = readFile(dir.path() + "/room.obj");
  EXPECT_EQ(tool({"export"}, dir).out, obj); // standard output by default
  // Searching backwards from position 0 can match only at the start, which makes this a test of
  // the prefix.
  EXPECT_EQ(obj.rfind("# A trimaze floor: 9 vertices at z = 0, 8 triangles, and each of its 8 walls as a line "
                      "element.\nv 10 40 0\n",
                      0),
            0u)
      << obj;
  const ProcessResult back = tool({"import", "room.obj"}, dir);
  EXPECT_EQ(back.status, 0) << back.err;
  // The same vertices and triangles; every wall flag as linked (the
  // boundary walls, the rest open).
  EXPECT_EQ(back.out, "10,40\n30,40\n50,40\n10,60\n30,60\n50,60\n10,80\n30,80\n50,80\n-1,-1\n0,4,1,0,0,1\n0,3,4,1,0,0\n"
                      "1,5,2,0,1,1\n1,4,5,0,0,0\n3,7,4,0,0,0\n3,6,7,1,1,0\n4,8,5,0,1,0\n4,7,8,0,1,0\n"
                      "-1,-1,-1,-1,-1,-1\n");
}

// The first pixel where two PNG files differ, or "".
std::string firstDifference(const std::string& got, const std::string& want) {
  std::vector<std::uint32_t> a, b;
  int aw = 0, ah = 0, bw = 0, bh = 0;
  // A read returns an empty string when it succeeds, so the joined text is empty only if both
  // pictures were read.
  std::string failed = readRgbPng(got.c_str(), a, aw, ah) + readRgbPng(want.c_str(), b, bw, bh);
  if (!failed.empty()) return failed;
  // This has to come before the loop, which uses one index and one width for both pictures.
  if (aw != bw || ah != bh) return "the picture is " + std::to_string(aw) + " x " + std::to_string(ah);
  for (size_t k = 0; k < a.size(); k++)
    if (a[k] != b[k]) {
      std::ostringstream said;
      // Pixels run row by row: at a width of 640, k = 1285 is pixel (5, 2). std::hex stays in
      // force once set, so it goes in after the coordinates to keep those decimal.
      said << "pixel (" << k % aw << ", " << k / aw << ") held " << std::hex << a[k] << ", expected " << b[k];
      return said.str();
    }
  return "";
}

// explore opens an OBJ floor as import makes it: the same picture as the
// world file import writes, with the eye where import says the explorer
// puts it; a refusal is import's line; and w saves a world file beside it,
// never over the OBJ.
TEST(ToolExplore, OpensAnObjFloorAsImportMakesIt) {
  TempDir dir;
  const std::string floor = readFile(WORLDS_DIR "/obj/floor.obj");
  dir.write("floor.obj", floor);
  // No --fit is given, as explore gets none either. The result serves twice: as the world to draw
  // for comparison, and as the text that w has to save further down.
  ASSERT_EQ(tool({"import", "floor.obj", "-o", "floor.txt"}, dir).status, 0);
  dir.write("demo.txt", readFile(WORLDS_DIR "/demo/world.txt"));
  ASSERT_EQ(tool({"export", "demo.txt", "-o", "demo.obj"}, dir).status, 0);
  const struct {
    const char* what;
    std::vector<std::string> obj, world; // the arguments after each file
  } cases[] = {
      // (15, 55) lies in no triangle of the floor: both open fitted, the eye at the largest one's centroid.
      {"the bundled floor from its start", {"floor.obj"}, {"floor.txt"}},
      {"the demo's export with the truth", {"demo.obj", "--keys", "t"}, {"demo.txt", "--keys", "t"}},
      {"the demo's export from an eye given", {"demo.obj", "--eye", "11,57"}, {"demo.txt", "--eye", "11,57"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> obj = {"explore"}, world = {"explore"};
    obj.insert(obj.end(), c.obj.begin(), c.obj.end());
    world.insert(world.end(), c.world.begin(), c.world.end());
    // The two lists are told apart by their addresses, so that each run writes a picture of its
    // own. With one shared name the second run would replace the first picture, and the comparison
    // would find no difference whatever was drawn.
    for (std::vector<std::string>* args : {&obj, &world})
      args->insert(args->end(), {"--map-only", "--snapshot", args == &obj ? "obj.png" : "world.png"});
    const ProcessResult fromObj = tool(obj, dir), fromWorld = tool(world, dir);
    ASSERT_EQ(fromObj.status, 0) << fromObj.err;
    ASSERT_EQ(fromWorld.status, 0) << fromWorld.err;
    EXPECT_EQ(firstDifference(dir.path() + "/obj.png", dir.path() + "/world.png"), "");
  }
  // Without --map-only the snapshot takes in the panel too, which the width below checks.
  const ProcessResult window = tool({"explore", "floor.obj", "--snapshot", "window.png"}, dir);
  EXPECT_EQ(window.status, 0) << window.err;
  std::vector<std::uint32_t> pixels;
  int width = 0, height = 0;
  EXPECT_EQ(readRgbPng((dir.path() + "/window.png").c_str(), pixels, width, height), "");
  EXPECT_GT(width, 640) << "the map with the panel beside it";

  dir.write("bad.obj", "v 0 0 0\nv 1 0 0\nf 1 2 3\n");
  const ProcessResult refused = tool({"explore", "bad.obj", "--snapshot", "bad.png"}, dir);
  EXPECT_EQ(refused.status, 1);
  // The live comparison holds explore and import to the same message; the literal one after it
  // would catch both changing together.
  EXPECT_EQ(refused.err, tool({"import", "bad.obj"}, dir).err);
  EXPECT_EQ(refused.err, "trimaze-tool: bad.obj:3: a face names vertex 3, but the file has 2 vertices\n");

  // Nothing is edited before w, so the saved world has to equal import's text to the byte, and the
  // OBJ has to keep its own.
  const ProcessResult saved = tool({"explore", "floor.obj", "--keys", "w", "--snapshot", "saved.png"}, dir);
  EXPECT_EQ(saved.status, 0) << saved.err;
  EXPECT_EQ(readFile(dir.path() + "/floor.obj"), floor);
  EXPECT_EQ(readFile(dir.path() + "/world-edited.txt"), readFile(dir.path() + "/floor.txt"));
}

} // namespace
