// What the programs write and read of a user's files, under every fault:
// a write that cannot be done leaves the file there byte for byte and
// says why in one line; a file read that is no session is refused in one
// line; long work shows how far it has got and stops cleanly on Ctrl+C.
#include <gtest/gtest.h>

#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "tests/support/process.h"
#include "tests/support/small_disk.h"

namespace {

const std::string old = "the old file, byte for byte\n";

ProcessResult tool(const std::vector<std::string>& args, const TempDir& dir) {
  std::vector<std::string> argv{TOOL_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  return runProcess(argv, dir.path());
}

std::size_t lines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The folder for a write: a small disk that is full or takes no writes.
enum class Disk { plain, full, readOnly };

struct Write {
  const char* name;
  std::vector<std::string> args; // run in a folder holding world.txt, the demo world
  Disk disk;
  std::string kept;   // the file that is there before and must stay as it was, or ""
  std::string absent; // a name nothing may appear at, or ""
  std::function<void(const TempDir&)> arrange;
  const char* said;
};

const std::vector<Write>& writes() {
  static const std::vector<Write> table = {
      {"shrink's input as its output",
       {"shrink", "world.txt", "-o", "world.txt"},
       Disk::plain,
       "world.txt",
       "",
       nullptr,
       "this command reads that file"},
      {"the input by another name",
       {"shrink", "world.txt", "-o", "same.txt"},
       Disk::plain,
       "world.txt",
       "",
       [](const TempDir& d) { std::filesystem::create_symlink("world.txt", d.path() + "/same.txt"); },
       "this command reads that file"},
      {"the heat map over its world",
       {"coverage", "world.txt", "-o", "world.txt"},
       Disk::plain,
       "world.txt",
       "",
       nullptr,
       "this command reads that file"},
      {"the SVG over its world",
       {"explore", "world.txt", "--svg", "world.txt"},
       Disk::plain,
       "world.txt",
       "",
       nullptr,
       "this command reads that file"},
      {"render's default name taken",
       {"render", "world.txt"},
       Disk::plain,
       "frame.png",
       "",
       [](const TempDir& d) { d.write("frame.png", old); },
       "something of that name is there already"},
      {"shrink's default name, a symbolic link to nothing",
       {"shrink", "world.txt"},
       Disk::plain,
       "",
       "elsewhere.txt",
       [](const TempDir& d) { std::filesystem::create_symlink("elsewhere.txt", d.path() + "/shrunk.txt"); },
       "a symbolic link has that name; it is neither followed nor replaced"},
      {"a full disk",
       {"render", "world.txt", "-o", "small/frame.png"},
       Disk::full,
       "small/frame.png",
       "",
       nullptr,
       "No space left on device; the file there is as it was"},
      {"a GIF on a full disk",
       {"render", "world.txt", "--keys", "6666", "--gif", "small/path.gif"},
       Disk::full,
       "small/path.gif",
       "",
       nullptr,
       "No space left on device; the file there is as it was"},
      {"a read-only disk",
       {"explore", "world.txt", "--snapshot", "small/shot.png"},
       Disk::readOnly,
       "small/shot.png",
       "",
       nullptr,
       "cannot make a file in its folder: Read-only file system; the file there is as it was"},
  };
  return table;
}

TEST(UserFiles, AWriteThatCannotBeDoneLeavesTheFileThereByteForByte) {
  for (const Write& w : writes()) {
    SCOPED_TRACE(w.name);
    TempDir dir;
    dir.write("world.txt", readFile(WORLDS_DIR "/demo/world.txt"));
    std::unique_ptr<SmallDisk> disk;
    if (w.disk != Disk::plain) {
      disk = std::make_unique<SmallDisk>(dir.path() + "/small");
      if (!disk->ok()) {
        std::printf("# skipped %s: %s\n", w.name, noSmallDisk);
        continue;
      }
    }
    if (!w.kept.empty() && w.kept != "world.txt") dir.write(w.kept, old);
    if (w.arrange) w.arrange(dir);
    if (w.disk == Disk::full) {
      disk->fill();
    } else if (w.disk == Disk::readOnly) {
      ASSERT_TRUE(disk->readOnly());
    }
    const std::string before = w.kept.empty() ? "" : readFile(dir.path() + "/" + w.kept);
    const ProcessResult r = tool(w.args, dir);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(r.err.rfind("trimaze-tool: cannot write ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(w.said), std::string::npos) << r.err;
    EXPECT_EQ(lines(r.err), 1u) << r.err;
    if (!w.kept.empty()) {
      EXPECT_EQ(readFile(dir.path() + "/" + w.kept), before) << "the old file, byte for byte";
    }
    if (!w.absent.empty()) {
      EXPECT_FALSE(std::filesystem::exists(dir.path() + "/" + w.absent));
    }
    const std::string folder = disk ? disk->path() : dir.path();
    EXPECT_EQ(leftoverTemporaries(folder), std::vector<std::string>{}) << "no temporary left behind";
  }
}

// Shrink is told at once that it may not write its output: before the work.
TEST(UserFiles, ShrinkRefusesItsOutputBeforeItsWork) {
  TempDir dir;
  dir.write("world.txt", readFile(WORLDS_DIR "/demo/world.txt"));
  dir.write("shrunk.txt", old);
  const auto timed = [&dir](const std::vector<std::string>& args, double& took) {
    const auto started = std::chrono::steady_clock::now();
    ProcessResult r = tool(args, dir);
    took = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return r;
  };
  double refusing = 0, shrinking = 0;
  const ProcessResult r = timed({"shrink", "world.txt"}, refusing);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(readFile(dir.path() + "/shrunk.txt"), old);
  const ProcessResult named = timed({"shrink", "world.txt", "-o", "shrunk.txt"}, shrinking);
  EXPECT_EQ(named.status, 0) << "a name given is written over: " << named.err;
  EXPECT_NE(readFile(dir.path() + "/shrunk.txt"), old);
  std::printf("# refused in %.3f s; the shrink itself takes %.3f s\n", refusing, shrinking);
  EXPECT_EQ(r.out, "") << "nothing of the work was reported";
}

struct Refusal {
  const char* name;
  std::string session; // the file's text, or a path when it begins with '/'
  const char* said;
};

std::string manyEvents() {
  std::string text = "trimaze-session 1\neye 21,63\n";
  for (int k = 0; k <= 20000; k++) text += "key s\n";
  return text;
}

// Session files are read within a world's limits and strictly: each of
// these is refused in one line naming the file and where, and no input
// aborts the program.
TEST(UserFiles, SessionsThatAreNoSessionAreRefusedInOneLine) {
  const std::string head = "trimaze-session 1\n";
  const Refusal refusals[] = {
      {"an endless device", "/dev/zero", "/dev/zero:1: a line longer than 1000 characters"},
      {"a folder", "/", "/ is a folder, not a session file"},
      {"a huge line", head + "key s\n" + std::string(5 << 20, 'k') + "\n", ":3: a line longer than 1000 characters"},
      {"an eye not a number", head + "eye nan,nan\n", "line 2: the eye \"eye nan,nan\" is not a point X,Y of finite"},
      {"an eye at infinity", head + "eye inf,0\n", "line 2: the eye"},
      {"an eye past a float", head + "eye 1e39,0\n", "line 2: the eye"},
      {"an eye off the map", head + "eye 7000,0\n", "on the map (each within 6553.4 of 0)"},
      {"a format past any integer", "trimaze-session 99999999999\n",
       "line 1: a session of format 99999999999; this trimaze-tool reads format 1"},
      {"a key with letters after it", head + "key 1x\n", "line 2: \"key 1x\" is not an event of a session"},
      {"a seek to no whole step", head + "seek 1.5\n", "line 2: \"seek 1.5\" is not an event of a session"},
      {"a press with a word too many", head + "press 100 300 5 9\n", "is not an event of a session"},
      {"a press far off the canvas", head + "press 99999999999 1\n", "is not an event of a session"},
      {"more events than a session holds", manyEvents(), "more than 20000 events; a session holds at most that many"},
  };
  TempDir dir;
  dir.write("world.txt", readFile(WORLDS_DIR "/demo/world.txt"));
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    const std::string path = r.session[0] == '/' ? r.session : dir.write("session.txt", r.session);
    const ProcessResult replay = tool({"explore", "world.txt", "--session", path}, dir);
    EXPECT_EQ(replay.status, 1) << replay.err;
    EXPECT_NE(replay.err.find(r.said), std::string::npos) << replay.err;
    EXPECT_EQ(lines(replay.err), 1u) << replay.err;
    EXPECT_LT(replay.err.size(), 300u) << "the line quotes no more than the start of what it read";
  }
  dir.write("session.txt", head + "key s\n");
  const ProcessResult expect = tool({"explore", "world.txt", "--session", "session.txt", "--expect", "/dev/zero"}, dir);
  EXPECT_EQ(expect.status, 1);
  EXPECT_EQ(expect.err,
            "trimaze-tool: /dev/zero:1: a line longer than 1000 characters: \"" + std::string(60, '?') + "...\"\n");
}

// A session long enough to take a few seconds to replay.
std::string longSession() {
  std::string text = "trimaze-session 1\neye 15,55\nkeys t\n";
  for (int k = 0; k < 300; k++) text += "key 6\nkey 4\n";
  return text;
}

// Runs argv on a terminal of its own; what it wrote there and its status.
ProcessResult onTerminal(const std::vector<std::string>& argv, const std::string& cwd) {
  int terminal = -1;
  const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
  if (pid == 0) {
    if (chdir(cwd.c_str()) != 0) _exit(126);
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  ProcessResult r;
  char block[4096];
  for (ssize_t got = 0; (got = read(terminal, block, sizeof block)) > 0;) r.out.append(block, static_cast<size_t>(got));
  int status = 0;
  waitpid(pid, &status, 0);
  close(terminal);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// On a terminal a replay over a second long says how far it has got, on
// one line it clears at the end; into a pipe it says nothing of it.
TEST(UserFiles, AReplayShowsItsProgressOnATerminalOnly) {
  TempDir dir;
  dir.write("world.txt", readFile(WORLDS_DIR "/demo/world.txt"));
  dir.write("session.txt", longSession());
  // The same replay into pipes, beside it.
  const int piping = startProcess({TOOL_BINARY, "explore", "world.txt", "--session", "session.txt"}, dir.path(), {},
                                  dir.path() + "/out", dir.path() + "/err");
  const ProcessResult shown = onTerminal(
      {TOOL_BINARY, "explore", "world.txt", "--session", "session.txt", "--snapshot", "end.png"}, dir.path());
  EXPECT_EQ(shown.status, 0) << shown.out;
  EXPECT_NE(shown.out.find("\rreplay: "), std::string::npos) << shown.out.substr(0, 200);
  EXPECT_NE(shown.out.find(" of 601 steps ("), std::string::npos);
  EXPECT_NE(shown.out.find("\r\033[K"), std::string::npos) << "the line is cleared at the end";
  EXPECT_EQ(waitExit(piping, 60), 0);
  EXPECT_EQ(readFile(dir.path() + "/err"), "");
  EXPECT_EQ(lines(readFile(dir.path() + "/out")), 601u);
}

// Started in the background, stopped with SIGINT after a while: the status,
// what it said, and how long the stop took.
ProcessResult interrupted(const std::vector<std::string>& args, const TempDir& dir, double& took) {
  std::vector<std::string> argv{TOOL_BINARY};
  argv.insert(argv.end(), args.begin(), args.end());
  const int pid = startProcess(argv, dir.path(), {}, dir.path() + "/out", dir.path() + "/err");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  const auto since = std::chrono::steady_clock::now();
  kill(pid, SIGINT);
  ProcessResult r;
  r.status = waitExit(pid, 60);
  took = std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
  r.out = readFile(dir.path() + "/out");
  r.err = readFile(dir.path() + "/err");
  return r;
}

// An open room of 10 x 10 vertices 40 units apart: tens of thousands of
// key positions, seconds of coverage.
std::string wideRoom() {
  std::string text;
  for (int j = 0; j < 10; j++)
    for (int i = 0; i < 10; i++) text += std::to_string(10 + 40 * i) + "," + std::to_string(40 + 40 * j) + "\n";
  text += "-1,-1\n";
  for (int j = 0; j < 9; j++)
    for (int i = 0; i < 9; i++) {
      const int a = 10 * j + i, b = a + 1, c = a + 10, d = c + 1;
      text += std::to_string(a) + "," + std::to_string(c) + "," + std::to_string(b) + ",0,0,0\n";
      text += std::to_string(b) + "," + std::to_string(c) + "," + std::to_string(d) + ",0,0,0\n";
    }
  return text + "-1,-1,-1,-1,-1,-1\n";
}

// Ctrl+C stops long work cleanly: a replay or coverage between two steps,
// writing nothing; a GIF where it stands, its temporary removed. The file
// that was there stays as it was.
TEST(UserFiles, CtrlCStopsLongWorkAndLeavesNoPartialFile) {
  TempDir dir;
  dir.write("world.txt", readFile(WORLDS_DIR "/demo/world.txt"));
  dir.write("session.txt", longSession());
  dir.write("end.png", old);
  double took = 0;
  const ProcessResult replay =
      interrupted({"explore", "world.txt", "--session", "session.txt", "--snapshot", "end.png"}, dir, took);
  std::printf("# the replay stopped %.3f s after Ctrl+C\n", took);
  EXPECT_EQ(replay.status, 1);
  EXPECT_EQ(replay.err.rfind("trimaze-tool: the replay stopped at step ", 0), 0u) << replay.err;
  EXPECT_NE(replay.err.find(" of 601; nothing written\n"), std::string::npos) << replay.err;
  EXPECT_EQ(replay.out, "");
  EXPECT_EQ(readFile(dir.path() + "/end.png"), old);

  dir.write("room.txt", wideRoom());
  dir.write("map.png", old);
  const ProcessResult coverage = interrupted({"coverage", "room.txt", "-o", "map.png"}, dir, took);
  std::printf("# coverage stopped %.3f s after Ctrl+C\n", took);
  EXPECT_EQ(coverage.status, 1);
  EXPECT_EQ(coverage.err.rfind("trimaze-tool: coverage stopped after ", 0), 0u) << coverage.err;
  EXPECT_NE(coverage.err.find(" eyes; nothing written\n"), std::string::npos) << coverage.err;
  EXPECT_EQ(readFile(dir.path() + "/map.png"), old);

  std::string keys;
  for (int k = 0; k < 20000; k++) keys += "64";
  dir.write("path.gif", old);
  const ProcessResult gif = interrupted({"render", "world.txt", "--keys", keys, "--gif", "path.gif"}, dir, took);
  std::printf("# the GIF stopped %.3f s after Ctrl+C\n", took);
  EXPECT_EQ(gif.status, 130);
  EXPECT_EQ(gif.err, "\ntrimaze-tool: stopped; no file was left half written\n");
  EXPECT_EQ(readFile(dir.path() + "/path.gif"), old);
  EXPECT_EQ(leftoverTemporaries(dir.path()), std::vector<std::string>{});
}

} // namespace
