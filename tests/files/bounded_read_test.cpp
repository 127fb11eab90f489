// Reading a text file whole within a world's limits: whatever it is given,
// one line that says why not, never an abort or the machine's memory.
#include <gtest/gtest.h>

#include "files/bounded_read.h"
#include "tests/support/process.h"

namespace {

// Each refused path must yield a message that starts as its table row says and an emptied text; a
// file on the limit must then come back unchanged with an empty message.
TEST(BoundedRead, RefusesWhatNoSessionIsInOneLine) {
  TempDir dir;
  const struct {
    std::string path;
    // Only the start of the message. long.txt is past the byte limit as well, yet the line limit
    // is the one expected.
    std::string said;
  } refused[] = {
      {"/dev/zero", "/dev/zero:1: a line longer than 1000 characters: \"????"},
      {dir.path(), dir.path() + " is a folder, not a session file"},
      {dir.write("long.txt", "key 1\n" + std::string(5 << 20, 'k')),
       dir.path() + "/long.txt:2: a line longer than 1000 characters: \"kkkk"},
      {dir.write("big.txt",
                 [] {
                   // Short lines keep the line limit out of it: at 6 bytes each they stop at
                   // 1048578, two past the limit.
                   std::string lines;
                   while (lines.size() <= maxWorldBytes) lines += "key 6\n";
                   return lines;
                 }()),
       dir.path() + "/big.txt: more than 1048576 bytes; a session file is at most that long"},
      {dir.path() + "/missing.txt", dir.path() + "/missing.txt: cannot open: No such file or directory"},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.path);
    // Not empty, so the last check proves that a refusal clears it.
    std::string text = "left over";
    const std::string said = readTextFile(r.path, "a session file", text);
    EXPECT_EQ(said.rfind(r.said, 0), 0u) << said;
    EXPECT_EQ(said.find('\n'), std::string::npos) << "one line";
    EXPECT_LT(said.size(), 200u) << "an excerpt, never the whole line";
    EXPECT_EQ(text, "");
  }
  std::string text;
  // The newline is not counted in the 1000.
  const std::string lines = std::string(1000, 'k') + "\nkey 6\n";
  EXPECT_EQ(readTextFile(dir.write("fine.txt", lines), "a session file", text), "");
  EXPECT_EQ(text, lines) << "a line of exactly the longest is fine";
}

} // namespace
