// Writing a user's file under every fault there is: each leaves the file
// that was there byte for byte, says why, and leaves no temporary behind.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "files/safe_file.h"
#include "files/stamp.h"
#include "tests/support/process.h"
#include "tests/support/small_disk.h"

namespace {

const std::string old = "the old file\nwith its notes\n";

std::string placeOld(const std::string& path) {
  std::ofstream(path, std::ios::binary) << old;
  return path;
}

struct Fault {
  const char* name;
  Overwrite overwrite;
  // Sets up the fault in folder; returns the path to write, or "" to skip.
  std::function<std::string(const std::string& folder, std::unique_ptr<SmallDisk>& disk)> arrange;
  const char* said;   // what the reason says
  std::string intact; // the file that must stay as it was (relative to folder)
};

const std::string megabyte(1 << 20, 'x');

std::vector<Fault> faults() {
  return {
      {"a full file system", Overwrite::allowed,
       [](const std::string& folder, std::unique_ptr<SmallDisk>& disk) {
         disk = std::make_unique<SmallDisk>(folder + "/small");
         return disk->ok() ? placeOld(folder + "/small/world.txt") : "";
       },
       "No space left on device; the file there is as it was", "small/world.txt"},
      {"a read-only folder", Overwrite::allowed,
       [](const std::string& folder, std::unique_ptr<SmallDisk>& disk) -> std::string {
         if (::geteuid() != 0) { // root writes into any folder: it needs a read-only file system
           std::filesystem::create_directory(folder + "/small");
           placeOld(folder + "/small/world.txt");
           ::chmod((folder + "/small").c_str(), 0555);
           return folder + "/small/world.txt";
         }
         disk = std::make_unique<SmallDisk>(folder + "/small");
         if (!disk->ok()) return "";
         placeOld(folder + "/small/world.txt");
         return disk->readOnly() ? folder + "/small/world.txt" : "";
       },
       "cannot make a file in its folder: ", "small/world.txt"},
      {"a target changed since it was read", Overwrite::readInput,
       [](const std::string& folder, std::unique_ptr<SmallDisk>&) {
         std::string path = folder + "/world.txt";
         std::ofstream(path) << "as it was read\n";
         noteInput(path);
         placeOld(path); // another program writes it after
         return path;
       },
       "it has changed since it was read; the file there is as it was", "world.txt"},
      {"a symbolic link at a default name", Overwrite::never,
       [](const std::string& folder, std::unique_ptr<SmallDisk>&) {
         placeOld(folder + "/elsewhere.txt");
         std::filesystem::create_symlink("elsewhere.txt", folder + "/world-edited.txt");
         return folder + "/world-edited.txt";
       },
       "a symbolic link has that name; it is neither followed nor replaced", "elsewhere.txt"},
      {"a symbolic link to nothing", Overwrite::allowed,
       [](const std::string& folder, std::unique_ptr<SmallDisk>&) {
         placeOld(folder + "/world.txt");
         std::filesystem::create_symlink("nowhere/at/all.txt", folder + "/out.txt");
         return folder + "/out.txt";
       },
       "it is a symbolic link to nothing; it is not followed", "world.txt"},
      {"the input given as the output", Overwrite::allowed,
       [](const std::string& folder, std::unique_ptr<SmallDisk>&) {
         noteInput(placeOld(folder + "/world.txt"));
         std::filesystem::create_symlink("world.txt", folder + "/same.txt"); // by another name
         return folder + "/same.txt";
       },
       "this command reads that file; write the output to another; the file there is as it was", "world.txt"},
      {"a default name already taken", Overwrite::never,
       [](const std::string& folder, std::unique_ptr<SmallDisk>&) { return placeOld(folder + "/frame.png"); },
       "something of that name is there already; it is not replaced", "frame.png"},
  };
}

TEST(SafeFile, AFaultLeavesTheOldFileByteForByte) {
  for (const Fault& f : faults()) {
    SCOPED_TRACE(f.name);
    TempDir dir;
    std::unique_ptr<SmallDisk> disk;
    const std::string path = f.arrange(dir.path(), disk);
    if (path.empty()) {
      std::printf("# skipped %s: %s\n", f.name, noSmallDisk);
      continue;
    }
    SafeFile file(path, f.overwrite);
    file.write(megabyte);
    const std::string error = file.commit();
    EXPECT_EQ(error, "cannot write " + path + ": " + file.reason());
    EXPECT_NE(file.reason().find(f.said), std::string::npos) << file.reason();
    EXPECT_EQ(readFile(dir.path() + "/" + f.intact), old);
    const std::string folder = path.substr(0, path.rfind('/'));
    EXPECT_EQ(leftoverTemporaries(folder), std::vector<std::string>{});
    ::chmod(folder.c_str(), 0755); // so that the folder can go
  }
}

// A changed world is told apart from the other faults: the window asks again.
TEST(SafeFile, TellsAChangeSinceItWasReadApart) {
  TempDir dir;
  const std::string path = dir.write("world.txt", "as read\n");
  noteInput(path);
  {
    SafeFile unchanged(path, Overwrite::readInput);
    unchanged.write(std::string("edited\n"));
    EXPECT_EQ(unchanged.commit(), "");
    EXPECT_FALSE(unchanged.changedSinceRead());
  }
  EXPECT_EQ(readFile(path), "edited\n");
  SafeFile after(path, Overwrite::readInput); // written since it was read, by this very writer
  EXPECT_TRUE(after.changedSinceRead());
  noteInput(path); // taken as it now is: the user said so
  SafeFile confirmed(path, Overwrite::readInput);
  confirmed.write(std::string("again\n"));
  EXPECT_EQ(confirmed.commit(), "");
  EXPECT_EQ(readFile(path), "again\n");
}

// Another program writes the file while this one is still writing it: the
// other's bytes stay.
TEST(SafeFile, RefusesATargetWrittenMeanwhile) {
  TempDir dir;
  const std::string path = dir.write("map.png", old);
  SafeFile file(path, Overwrite::allowed);
  file.write(megabyte);
  dir.write("map.png", "theirs\n");
  EXPECT_NE(file.commit().find("another program wrote it meanwhile"), std::string::npos);
  EXPECT_EQ(readFile(path), "theirs\n");
  EXPECT_EQ(leftoverTemporaries(dir.path()), std::vector<std::string>{});
}

TEST(SafeFile, ReplacesWholeKeepsTheModeAndFollowsALinkToAFile) {
  TempDir dir;
  const std::string path = dir.write("world.txt", old);
  ::chmod(path.c_str(), 0640);
  std::filesystem::create_symlink("world.txt", dir.path() + "/link.txt");
  EXPECT_EQ(writeWholeFile(dir.path() + "/link.txt", "new\n", Overwrite::allowed), "");
  EXPECT_EQ(readFile(path), "new\n");
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() + "/link.txt")) << "the link stays a link";
  struct stat s {};
  ASSERT_EQ(::stat(path.c_str(), &s), 0);
  EXPECT_EQ(s.st_mode & 07777, 0640u);
  EXPECT_EQ(writeWholeFile(dir.path() + "/fresh.txt", "made\n", Overwrite::never), "");
  EXPECT_EQ(readFile(dir.path() + "/fresh.txt"), "made\n");
  EXPECT_EQ(leftoverTemporaries(dir.path()), std::vector<std::string>{});
}

// A device is written as the stream it is, and its failure said; an
// unfinished write (Ctrl+C, an error) leaves nothing.
TEST(SafeFile, DevicesAreStreamsAndAnUnfinishedWriteLeavesNothing) {
  EXPECT_EQ(writeWholeFile("/dev/full", "x", Overwrite::allowed), "cannot write /dev/full: No space left on device");
  EXPECT_EQ(writeWholeFile("/dev/null", "x", Overwrite::never), "") << "a device is no default name to keep";
  TempDir dir;
  const std::string path = dir.write("out.txt", old);
  {
    SafeFile abandoned(path, Overwrite::allowed);
    abandoned.write(megabyte);
  }
  EXPECT_EQ(readFile(path), old);
  EXPECT_EQ(leftoverTemporaries(dir.path()), std::vector<std::string>{});
  EXPECT_NE(writeWholeFile(dir.path(), "x", Overwrite::allowed).find("it is a folder"), std::string::npos);
}

} // namespace
