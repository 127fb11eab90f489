// What the explorer writes. w in the window: the world written whole or not
// at all, the notes after its end kept, a file changed since it was read
// asked about again, and a full disk or a symbolic link leaving every file
// as it was. A recording: stopped, and said to be, where a session is full.
#include <gtest/gtest.h>

#include <filesystem>

#include "explorer/drive/recording.h"
#include "explorer/editing/editor.h"
#include "explorer/session/session.h"
#include "files/stamp.h"
#include "meshes/maze.h"
#include "tests/support/process.h"
#include "tests/support/small_disk.h"
#include "tests/support/worlds.h"
#include "view/draw.h"

namespace {

std::string maze() {
  MazePlan plan;
  plan.cols = 2, plan.rows = 3, plan.seed = 3, plan.loops = 1;
  return generateMaze(plan);
}

ExplorerEvent w() {
  ExplorerEvent e;
  e.kind = ExplorerEvent::Kind::key;
  e.key = 'w';
  return e;
}

// The explorer on the world in file, read as the window reads it.
Explorer openedOn(const std::string& file) {
  noteInput(file);
  loadWorld(readFile(file));
  graphicsMode();
  return startExplorer(file, Vec2D(21, 63));
}

// Whatever the lines end with, what follows the line that ends the world
// is written back after it.
TEST(ExplorerSave, KeepsTheNotesAfterTheWorldsEnd) {
  const std::string world = maze();
  const std::string body = world.substr(0, world.rfind("-1,-1,-1,-1,-1,-1"));
  const struct {
    const char* name;
    std::string end;   // the terminator's line as the file has it
    std::string notes; // what follows it
  } files[] = {
      {"LF", "-1,-1,-1,-1,-1,-1\n", "notes\nthat the reader skips\n"},
      {"CR LF", "-1,-1,-1,-1,-1,-1\r\n", "notes\r\n\r\nmore\r\n"},
      {"a lone CR", "-1,-1,-1,-1,-1,-1\r", "notes\rmore"},
      {"words on the terminator's line", "-1 the end\n", "notes\n"},
      {"nothing after it", "-1,-1,-1,-1,-1,-1\n", ""},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    TempDir dir;
    const std::string file = dir.write("world.txt", body + f.end + f.notes);
    Explorer e = openedOn(file);
    handleEvent(e, w());
    handleEvent(e, w());
    EXPECT_EQ(e.saving.said, "saved to " + file);
    EXPECT_EQ(readFile(file), linkedWorldText() + f.notes);
  }
}

// Written by another program since it was read, the file is asked about
// again, as it now stands; and again when it changes after that question.
TEST(ExplorerSave, AFileChangedSinceItWasReadIsAskedAboutAgain) {
  TempDir dir;
  const std::string file = dir.write("world.txt", maze());
  Explorer e = openedOn(file);
  dir.write("world.txt", "theirs\n");
  handleEvent(e, w());
  EXPECT_EQ(e.saving.said, file + " has changed since it was read: w again writes over it");
  dir.write("world.txt", "theirs, again\n");
  handleEvent(e, w());
  EXPECT_EQ(readFile(file), "theirs, again\n") << "changed after the question: asked again";
  EXPECT_EQ(e.saving.said, file + " has changed since it was read: w again writes over it");
  handleEvent(e, w());
  EXPECT_EQ(e.saving.said, "saved to " + file);
  EXPECT_EQ(readFile(file), linkedWorldText());
  handleEvent(e, w());
  EXPECT_EQ(e.saving.said, "w again writes over " + file) << "what it wrote is no change to ask about";
}

TEST(ExplorerSave, AFullDiskLeavesTheWorldAsItWas) {
  TempDir dir;
  SmallDisk disk(dir.path() + "/small");
  if (!disk.ok()) GTEST_SKIP() << noSmallDisk;
  const std::string file = dir.write("small/world.txt", maze());
  Explorer e = openedOn(file);
  moveVertex(0, Vec2D(5.125f, 7.25f)); // a world that differs from the file
  disk.fill();
  handleEvent(e, w());
  handleEvent(e, w());
  EXPECT_EQ(e.saving.said, "cannot save to " + file + ": No space left on device; the file there is as it was");
  EXPECT_EQ(readFile(file), maze());
}

// A world from no file goes to a new name beside it: a symbolic link at
// that name, even one to nothing, is neither followed nor replaced.
TEST(ExplorerSave, ANewFileNeverLandsOnASymbolicLink) {
  TempDir dir;
  loadWorld(maze());
  graphicsMode();
  std::filesystem::create_symlink("elsewhere.txt", dir.path() + "/world-edited.txt");
  Explorer generated = startExplorer(dir.path() + "/a generated maze", Vec2D(21, 63));
  handleEvent(generated, w());
  EXPECT_EQ(generated.saving.said, "saved to " + dir.path() + "/world-edited-2.txt");
  EXPECT_EQ(readFile(dir.path() + "/world-edited-2.txt"), linkedWorldText());
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "/elsewhere.txt")) << "the link was not followed";
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() + "/world-edited.txt"));
}

// Past the most events a session holds the recorder stops, and says so:
// what it wrote is a whole session, which reads back.
TEST(SessionRecording, StopsWhereASessionIsFullAndWhatItWroteReads) {
  TempDir dir;
  const std::string path = dir.path() + "/session.txt";
  {
    SafeFile file(path, Overwrite::allowed);
    SessionRecorder recorder(&file, Vec2D(21, 63), "t");
    for (std::size_t k = 0; k <= maxSessionEvents; k++) recorder.record(w());
    EXPECT_TRUE(recorder.full());
    EXPECT_EQ(recorder.failure(), "it holds 20000 events, the most a session holds");
    EXPECT_EQ(file.commit(), "");
  }
  Session read;
  EXPECT_EQ(readSession(readFile(path), read), "");
  EXPECT_EQ(read.events.size(), maxSessionEvents);
  EXPECT_EQ(read.keys, "t");
}

} // namespace
