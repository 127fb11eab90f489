// The built programs run as processes in a folder holding a world file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <future>
#include <thread>

#include "tests/support/process.h"
#include "tests/support/worlds.h"

namespace {

// Starts the built programs as separate processes and checks what they print and the status they
// end with. Most runs take the display variables away, so trimaze does its work on the world and
// then ends at the screen instead of waiting for keys. Where keys must be pressed, SCRIPTED_BINARY
// takes them as an argument. Each test makes its own temporary folder, and a run without a file
// argument reads world.txt there.
const std::string progress = "reading world...\nfinding neighbors...\ncorrecting walls...\n";

// The environment of a machine with no display at all.
const std::vector<std::string> noDisplay = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};

TEST(Program, PrintsTheThreeStagesThenSaysThereIsNoScreen) {
  TempDir dir;
  dir.write("world.txt", exampleWorld);
  // The second world lies outside the folder the program runs in, so the given path itself must
  // lead to it.
  TempDir elsewhere;
  const std::string given = elsewhere.write("mine.txt", exampleWorld);
  for (const auto& args : {std::vector<std::string>{TRIMAZE_BINARY}, {TRIMAZE_BINARY, given}}) {
    SCOPED_TRACE(args.size() == 1 ? "no arguments: world.txt" : "a world file given");
    const ProcessResult r = runProcess(args, dir.path(), noDisplay);
    EXPECT_EQ(r.out, progress);
    EXPECT_EQ(r.err, "trimaze: cannot open the graphics screen: no display found "
                     "(run it in a desktop session, or under xvfb-run)\n");
    EXPECT_EQ(r.status, 1);
  }
}

TEST(Program, NamesADisplayThatCannotBeReached) {
  TempDir dir;
  dir.write("world.txt", exampleWorld);
  // An entry with "=" sets a variable and a bare name removes it, so X11 is asked for a display
  // that isn't expected to exist, and the Wayland and driver settings can't offer another way.
  const ProcessResult r =
      runProcess({TRIMAZE_BINARY}, dir.path(), {"DISPLAY=:4321", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  EXPECT_EQ(r.out, progress);
  // Only the last line is ours: SDL's own drivers may complain before it.
  const std::string ours = "trimaze: cannot open the graphics screen: cannot connect to the display \":4321\" (run it "
                           "in a desktop session, or under "
                           "xvfb-run)\n";
  // This has to stop the test: with a shorter error text the subtraction below would wrap around
  // and substr would throw.
  ASSERT_GE(r.err.size(), ours.size());
  EXPECT_EQ(r.err.substr(r.err.size() - ours.size()), ours);
  EXPECT_EQ(r.status, 1);
}

TEST(Program, AVideoDriverTheUserChoseIsRespected) {
  TempDir dir;
  dir.write("world.txt", exampleWorld);
  // SDL's invisible driver, asked for by name: the program runs and waits
  // for keys (until the test gives up on it) instead of refusing.
  const ProcessResult r =
      runProcess({TRIMAZE_BINARY}, dir.path(), {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER=offscreen"}, "", 2);
  // -1 stands for a run stopped at its time limit, here 2, so it is the wanted result: the program
  // was still waiting for keys.
  EXPECT_EQ(r.status, -1) << r.err;
  // The program is stopped from outside, so these lines arrive only if they were flushed before
  // the wait; text still in its buffer would be lost.
  EXPECT_EQ(r.out, progress);
  EXPECT_EQ(r.err, "");
}

TEST(Program, AnswersHelpVersionAndWrongUsage) {
  TempDir dir;
  const ProcessResult help = runProcess({TRIMAZE_BINARY, "--help"}, dir.path(), noDisplay);
  EXPECT_EQ(help.status, 0);
  // rfind with position 0 looks at the start alone, so this asks whether the text begins with the
  // usage line.
  EXPECT_EQ(help.out.rfind("usage: trimaze [FILE]\n", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("q quits"), std::string::npos);
  // The folder of bundled worlds it names is there, wherever it runs.
  const std::string::size_type named = help.out.find("bundled worlds: ");
  ASSERT_NE(named, std::string::npos) << help.out;
  // 16 is the length of "bundled worlds: ", and the folder runs from there to the next space, so
  // its path must hold none. Were the label at 100 and that space at 130, the path would be the 14
  // characters from 116.
  const std::string folder = help.out.substr(named + 16, help.out.find(' ', named + 16) - named - 16);
  EXPECT_EQ(access((folder + "/demo/world.txt").c_str(), R_OK), 0) << folder;
  const ProcessResult version = runProcess({TRIMAZE_BINARY, "--version"}, dir.path(), noDisplay);
  EXPECT_EQ(version.status, 0);
  // The literals are joined when compiled, so TRIMAZE_VERSION_TEXT must be a string literal, not a
  // std::string.
  EXPECT_EQ(version.out, "trimaze " TRIMAZE_VERSION_TEXT "\n");
  for (const auto& args : {std::vector<std::string>{TRIMAZE_BINARY, "a.txt", "b.txt"}, {TRIMAZE_BINARY, "--bogus"}}) {
    SCOPED_TRACE(args.back());
    const ProcessResult r = runProcess(args, dir.path(), noDisplay);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "") << "nothing is read or started";
    EXPECT_NE(r.err.find("Try 'trimaze --help'."), std::string::npos) << r.err;
  }
  EXPECT_EQ(runProcess({TRIMAZE_BINARY, "--bogus"}, dir.path(), noDisplay)
                .err.rfind("trimaze: unknown option \"--bogus\"\n", 0),
            0u);
}

TEST(Program, AMissingWorldSaysHowToStartOnABundledOne) {
  TempDir dir;
  // The folder is left empty, so the default world.txt is what can't be opened.
  const ProcessResult r = runProcess({TRIMAZE_BINARY}, dir.path(), noDisplay);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("trimaze: world.txt: cannot open: No such file or directory\n"
                        "trimaze: to start on a bundled world: trimaze ",
                        0),
            0u)
      << r.err;
  // The folder of the bundled worlds depends on the build, so the message is checked up to it and
  // from "/demo" on, not in between.
  EXPECT_NE(r.err.find("/demo/world.txt\n"), std::string::npos) << r.err;
}

TEST(Program, RefusesABadWorldWithOneLineAndStatusOne) {
  struct Case {
    const char* name;
    const char* text;
    const char* err;
  } cases[] = {
      {"a blank before a comma", "10,40\n50,40\n50,80\n10,80\n60,60\n10 ,40\n-1\n-1\n",
       "trimaze: world.txt:6: expected a vertex \"x,y\", found \"10 ,40\"\n"},
      {"a vertex out of range", "10,40\n-1\n0,0,1,0,0,0\n-1\n",
       "trimaze: world.txt:3: triangle 0 names vertex 1, but vertices run from 0 to 0\n"},
      {"no end of triangles", "10,40\n-1\n0,0,0,0,0,0\n",
       "trimaze: world.txt:4: the file ends before the line \"-1\" that ends the triangles\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.write("world.txt", c.text);
    const ProcessResult r = runProcess({TRIMAZE_BINARY}, dir.path(), noDisplay);
    // Just the first stage is announced: a bad world ends the run before any neighbors are looked
    // for.
    EXPECT_EQ(r.out, "reading world...\n");
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.status, 1);
  }
}

TEST(Program, ReadsAWorldFromAFifoWhoseWriterStaysOpen) {
  TempDir dir;
  const std::string fifo = dir.path() + "/world.txt";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The writer writes the world and keeps its end open until the program
  // has ended: a program that waited for the end of the pipe would never
  // end, and be killed.
  std::promise<void> ended;
  // Opening a fifo for writing blocks until a reader opens it, so the writer needs a thread of its
  // own. It holds the path by reference, which is sound because the thread is joined before fifo
  // goes out of scope.
  std::thread writer([&fifo, done = ended.get_future()] {
    const int fd = open(fifo.c_str(), O_WRONLY);
    if (fd < 0) return;
    EXPECT_EQ(write(fd, exampleWorld.data(), exampleWorld.size()), static_cast<ssize_t>(exampleWorld.size()));
    done.wait();
    close(fd);
  });
  // The key q makes the program quit after reading, and the limit of 10 turns a wait for the end
  // of the pipe into a failed status.
  const ProcessResult r = runProcess({SCRIPTED_BINARY, "q"}, dir.path(), {}, "", 10);
  // The promise must be kept before the join: the writer waits on it before closing its end, so in
  // the other order join would never return.
  ended.set_value();
  writer.join();
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, progress);
}

TEST(Program, MessagesNameTheWorldFileGiven) {
  TempDir dir;
  // write gives back the path, which serves as the argument and as the name expected in the
  // message.
  const std::string given = dir.write("mine.txt", "10,40\n10 ,40\n-1\n-1\n");
  const ProcessResult r = runProcess({TRIMAZE_BINARY, given}, dir.path(), noDisplay);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "trimaze: " + given + ":2: expected a vertex \"x,y\", found \"10 ,40\"\n");
}

TEST(Program, QuitsWithStatusZeroAndFlushedOutput) {
  TempDir dir;
  dir.write("world.txt", exampleWorld);
  // The small q ends the run with a key still left in the script. The capital Q before it doesn't
  // quit, as the second run shows: given "66Q", the script runs out and says so.
  const ProcessResult r = runProcess({SCRIPTED_BINARY, "66Qq6"}, dir.path());
  EXPECT_EQ(r.out, progress);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.status, 0);
  const ProcessResult unfinished = runProcess({SCRIPTED_BINARY, "66Q"}, dir.path());
  EXPECT_EQ(unfinished.err, "script ended after 4 frames\n");
}

} // namespace
