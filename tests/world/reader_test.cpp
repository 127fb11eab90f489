/*
 * Feeds world texts to readWorldText, readWorld and readWorldStream and checks both the ReadResult
 * they return and the global tables they fill: vCount and v for vertices, tCount, t and w for
 * triangles and their wall flags. The tables outlive a test, so each check of them has to follow a
 * read made in the same test. Two lists of cases carry most of the format's rules; the remaining
 * tests deal with full tables, line records, files, pipes and devices.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include <csignal>
#include <unistd.h>

#include "tests/support/worlds.h"
#include "world/text/reader.h"

namespace {

TEST(Reader, ReadsTheExampleWorld) {
  const ReadResult r = readWorldText(exampleWorld);
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(vCount, 4);
  EXPECT_EQ(tCount, 2);
  EXPECT_EQ(v[2].x, 50.0f);
  EXPECT_EQ(v[2].y, 80.0f);
  EXPECT_EQ(t[1][0], 0);
  EXPECT_EQ(t[1][1], 3);
  EXPECT_EQ(t[1][2], 2);
  EXPECT_EQ(w[0][0], 0);
  EXPECT_EQ(w[0][1], 1);
  EXPECT_EQ(w[0][2], 1);
}

// What the tables should hold after one accepted text. Only the last vertex and the last flag are
// compared, since they come out right only if both sections were read to their ends. A case
// therefore needs at least one vertex and one triangle; empty sections have a test of their own.
struct Accepted {
  const char* name;
  const char* text;
  int vertices;
  int triangles;
  float lastX, lastY; // the last vertex read
  int lastFlag;       // w[last][2]
};

// The last vertex shows how the numbers were parsed: "1e-1,-0.5E+1" must give 0.1f and -5. A
// leading -1 ends a section by its value, so -1.0 ends it too, while -1.5 counts as the first of
// three vertices. Too small a number is accepted as 0, whereas one too large for a float is among
// the refused cases.
const Accepted acceptedCases[] = {
    {"terminators carrying all fields", "1,2\n3,4\n5,6\n-1,-1\n0,1,2,1,1,1\n-1,-1,-1,-1,-1,-1\n", 3, 1, 5, 6, 1},
    {"a lone -1 ends each section", "1,2\n3,4\n5,6\n-1\n0,1,2,1,1,1\n-1\n", 3, 1, 5, 6, 1},
    {"a blank after a comma", "1, 2\n3,\t4\n5,6\n-1\n0, 1, 2, 1, 1, 1\n-1\n", 3, 1, 5, 6, 1},
    {"records separated by blanks", "1,2 3,4 5,6 -1 0,1,2,0,0,7 -1", 3, 1, 5, 6, 7},
    {"signs, points and exponents", "+1.5,-2e1\n.25,3.\n1e-1,-0.5E+1\n-1\n0,1,2,0,0,0\n-1\n", 3, 1, 0.1f, -5, 0},
    {"a flag of 7 is kept as a wall", "1,2\n3,4\n5,6\n-1\n0,1,2,7,7,7\n-1\n", 3, 1, 5, 6, 7},
    {"a terminator's other values are ignored", "1,2\n3,4\n5,6\n-1,99\n0,1,2,0,0,0\n-1,junk\n", 3, 1, 5, 6, 0},
    {"nothing after the triangles is read", "1,2\n3,4\n5,6\n-1\n0,1,2,0,0,0\n-1\nthis is not a world\n", 3, 1, 5, 6, 0},
    {"minus one written as -1.0", "1,2\n3,4\n5,6\n-1.0,0\n0,1,2,0,0,0\n-1\n", 3, 1, 5, 6, 0},
    {"an x of -1 only if exact: -1.5 is a vertex", "-1.5,2\n3,4\n5,6\n-1\n0,1,2,0,0,0\n-1\n", 3, 1, 5, 6, 0},
    {"CR LF line ends", "1,2\r\n3,4\r\n5,6\r\n-1,-1\r\n0,1,2,1,0,1\r\n-1\r\n", 3, 1, 5, 6, 1},
    {"CR line ends", "1,2\r3,4\r5,6\r-1,-1\r0,1,2,1,0,1\r-1\r", 3, 1, 5, 6, 1},
    {"junk in either terminator is ignored", "1,2\n3,4\n5,6\n-1,junk\n0,1,2,0,0,1\n-1junk\n", 3, 1, 5, 6, 1},
    {"junk stuck to the vertex terminator", "1,2\n3,4\n5,6\n-1junk\n0,1,2,0,0,1\n-1\n", 3, 1, 5, 6, 1},
    {"a vertex terminator whose y is missing", "1,2\n3,4\n5,6\n-1,\n0,1,2,0,0,1\n-1\n", 3, 1, 5, 6, 1},
    {"a vertex terminator's y after a blank", "1,2\n3,4\n5,6\n-1, -1\n0,1,2,0,0,1\n-1\n", 3, 1, 5, 6, 1},
    {"a coordinate too small for a float reads as 0", "1,2\n3,4\n5,1e-50\n-1\n0,1,2,0,0,1\n-1\n", 3, 1, 5, 0, 1},
};

// The ASSERT leaves the whole test at the first refused text, because the tables would then still
// hold the world of an earlier case.
TEST(Reader, AcceptsEveryFormTheFormatAllows) {
  for (const Accepted& c : acceptedCases) {
    SCOPED_TRACE(c.name);
    const ReadResult r = readWorldText(c.text);
    ASSERT_TRUE(r.ok) << r.line << ": " << r.message;
    EXPECT_EQ(vCount, c.vertices);
    EXPECT_EQ(tCount, c.triangles);
    EXPECT_EQ(v[vCount - 1].x, c.lastX);
    EXPECT_EQ(v[vCount - 1].y, c.lastY);
    EXPECT_EQ(w[tCount - 1][2], c.lastFlag);
  }
}

// Both terminators are still required when there is nothing before them, and vertices without any
// triangle make a valid world.
TEST(Reader, AcceptsEmptySections) {
  ReadResult r = readWorldText("-1\n-1\n");
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(vCount, 0);
  EXPECT_EQ(tCount, 0);
  r = readWorldText("1,2\n-1,-1\n-1,-1,-1,-1,-1,-1\n");
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(vCount, 1);
  EXPECT_EQ(tCount, 0);
}

// The text is a std::string, not a char pointer, because one case consists of NULs and would
// otherwise look like an empty file. Lines count from 1, and the message comes without file name
// or line.
struct Refused {
  const char* name;
  std::string text;
  int line;
  std::string message;
};

const Refused refusedCases[] = {
    {"a blank before a comma", "1,2\n3,4\n5,6\n7,8\n9,10\n10 ,40\n-1\n-1\n", 6,
     "expected a vertex \"x,y\", found \"10 ,40\""},
    {"a missing y", "1,2\n3\n-1\n-1\n", 2, "expected a vertex \"x,y\", found \"3\""},
    {"junk instead of a vertex", "1,2\nhello\n-1\n-1\n", 2, "expected a vertex \"x,y\", found \"hello\""},
    {"a missing wall flag", "1,2\n3,4\n5,6\n-1\n0,1,2,0,0\n-1\n", 5,
     "expected a triangle \"v1,v2,v3,w1,w2,w3\", found \"0,1,2,0,0\""},
    {"a float as a vertex index", "1,2\n3,4\n5,6\n-1\n0,1.5,2,0,0,0\n-1\n", 5,
     "expected a triangle \"v1,v2,v3,w1,w2,w3\", found \"0,1.5,2,0,0,0\""},
    {"a blank before a comma in a triangle", "1,2\n3,4\n5,6\n-1\n\n0 ,1,2,0,0,0\n-1\n", 6,
     "expected a triangle \"v1,v2,v3,w1,w2,w3\", found \"0 ,1,2,0,0,0\""},
    {"an empty file", "", 1, "the file ends before the line \"-1\" that ends the vertices"},
    {"no vertex terminator", "1,2\n3,4\n", 3, "the file ends before the line \"-1\" that ends the vertices"},
    {"no triangle terminator", "1,2\n3,4\n5,6\n-1\n0,1,2,0,0,0\n", 6,
     "the file ends before the line \"-1\" that ends the triangles"},
    {"a vertex index past the vertices", "1,2\n3,4\n5,6\n-1\n0,1,3,0,0,0\n-1\n", 5,
     "triangle 0 names vertex 3, but vertices run from 0 to 2"},
    {"a negative vertex index", "1,2\n3,4\n5,6\n-1\n0,1,2,0,0,0\n0,-1,2,0,0,0\n-1\n", 6,
     "triangle 1 names vertex -1, but vertices run from 0 to 2"},
    {"a triangle with no vertices", "-1\n0,0,0,0,0,0\n-1\n", 2, "triangle 0 names vertex 0, but there are no vertices"},
    {"an infinite coordinate", "1,2\ninf,4\n-1\n-1\n", 2, "vertex 1 has a coordinate that is not a finite number"},
    {"a coordinate too large for a float", "1,1e39\n-1\n-1\n", 1,
     "vertex 0 has a coordinate beyond the range of a float (about -3.4e38 to 3.4e38)"},
    {"a line counted after CR line ends", "1,2\r3,4\rhello\r-1\r-1\r", 3, "expected a vertex \"x,y\", found \"hello\""},
    {"a line counted after mixed line ends", "1,2\r\n3,4\r\n\r5,6\n-1\n0,1,9,0,0,0\r-1\r", 6,
     "triangle 0 names vertex 9, but vertices run from 0 to 2"},
    {"NULs instead of a vertex", std::string(5000, '\0'), 1,
     "expected a vertex \"x,y\", found \"" + std::string(60, '?') + "...\""},
    {"a record longer than a record can be", "1,2\n" + std::string(3000, '7') + ",2\n-1\n-1\n", 2,
     "a record longer than 1000 characters: \"" + std::string(60, '7') + "...\""},
    {"blanks inside a record longer than a record can be",
     "1,2\n3,4\n5,6\n-1\n0," + std::string(2000, ' ') + "1,2,0,0,0\n-1\n", 5,
     "a record longer than 1000 characters: \"0,\""},
    {"a quote of a long line is cut short", "1,2\n3,4 " + std::string(200, 'x') + "\n-1\n-1\n", 2,
     "expected a vertex \"x,y\", found \"3,4 " + std::string(56, 'x') + "...\""},
    {"a file that runs on before its triangles end", "1,2\n3,4\n5,6\n-1\n" + std::string(2000000, '\n') + "-1\n",
     1048567, "the file runs past 1048576 bytes before the end of its triangles; no world is that long"},
    {"not a number", "nan,2\n-1\n-1\n", 1, "vertex 0 has a coordinate that is not a finite number"},
    {"a flag out of range", "1,2\n3,4\n5,6\n-1\n0,1,2,0,0,99999\n-1\n", 5,
     "a number out of range (-32768 to 32767) in \"0,1,2,0,0,99999\""},
};

TEST(Reader, RefusesBadFilesNamingTheLine) {
  for (const Refused& c : refusedCases) {
    SCOPED_TRACE(c.name);
    const ReadResult r = readWorldText(c.text);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.line, c.line);
    EXPECT_EQ(r.message, c.message);
  }
}

std::string repeated(const std::string& record, int times) {
  std::string s;
  for (int i = 0; i < times; i++) s += record;
  return s;
}

// One record too many is reported at its own line. The expected messages spell out 100 and 200
// while the texts are built from vertexNo and triangleNo, so a change of table size concerns both.
TEST(Reader, RefusesMoreThanTheTablesHold) {
  ReadResult r = readWorldText(repeated("1,2\n", vertexNo + 1) + "-1\n-1\n");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.line, vertexNo + 1);
  EXPECT_EQ(r.message, "more than 100 vertices");

  // The terminator after a full table must not be taken for one vertex too many.
  r = readWorldText(repeated("1,2\n", vertexNo) + "-1\n-1\n");
  EXPECT_TRUE(r.ok) << "exactly full is fine: " << r.message;

  const std::string vertices = "1,2\n3,4\n5,6\n-1\n";
  r = readWorldText(vertices + repeated("0,1,2,0,0,0\n", triangleNo + 1) + "-1\n");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.line, 4 + triangleNo + 1);
  EXPECT_EQ(r.message, "more than 200 triangles");

  r = readWorldText(vertices + repeated("0,1,2,0,0,0\n", triangleNo) + "-1\n");
  EXPECT_TRUE(r.ok) << r.message;
  EXPECT_EQ(tCount, triangleNo);
}

// The refused text goes wrong only in its second triangle, after three good vertices and a good
// triangle. A reader that stored records as it went would by then have put 7 in v[0].x and 1 in
// t[0][1].
TEST(Reader, ARefusedFileLeavesTheTablesAlone) {
  ASSERT_TRUE(readWorldText(exampleWorld).ok);
  EXPECT_FALSE(readWorldText("7,7\n8,8\n9,9\n-1\n0,1,2,0,0,0\n0,1,5,0,0,0\n-1\n").ok);
  EXPECT_EQ(vCount, 4);
  EXPECT_EQ(tCount, 2);
  EXPECT_EQ(v[0].x, 10.0f);
  EXPECT_EQ(t[0][1], 2);
}

TEST(Reader, RecordsTheLineOfEachRecord) {
  WorldLines lines{};
  ASSERT_TRUE(readWorldText("1,2\n\n3,4 5,6\n-1\n0,1,2,0,0,0\n\n0,2,1,0,0,0\n-1\n", &lines).ok);
  EXPECT_EQ(lines.vertex[0], 1);
  EXPECT_EQ(lines.vertex[1], 3);
  EXPECT_EQ(lines.vertex[2], 3);
  EXPECT_EQ(lines.triangle[0], 5);
  EXPECT_EQ(lines.triangle[1], 7);
}

TEST(Reader, ReadsFromAFileAndSaysWhyOneCannotBeOpened) {
  const auto dir = std::filesystem::temp_directory_path() / "trimaze-reader-test";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "world.txt").string();
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is read.
  std::ofstream(path) << exampleWorld;
  const ReadResult good = readWorld(path.c_str());
  EXPECT_TRUE(good.ok) << good.message;
  EXPECT_EQ(tCount, 2);

  const std::string missing = (dir / "missing.txt").string();
  const ReadResult r = readWorld(missing.c_str());
  EXPECT_FALSE(r.ok);
  // No line was reached, so the description has the name and the reason but no line number.
  EXPECT_EQ(describeReadError("missing.txt", r), "missing.txt: cannot open: No such file or directory");

  // A directory can be opened for reading and fails only at the first read, hence "cannot read"
  // and not "cannot open".
  const ReadResult folder = readWorld(dir.string().c_str());
  EXPECT_FALSE(folder.ok);
  EXPECT_EQ(folder.message, "cannot read: Is a directory");
  std::filesystem::remove_all(dir);
}

// Writes `text` into a pipe and then, when `endless`, zeros until the
// reader lets go of it; the writer's end stays open all the while.
struct PipeWriter {
  int fds[2] = {-1, -1};
  std::size_t written = 0;
  std::thread thread;
  // Writing happens on a thread of its own because a pipe holds only so much: an endless write on
  // the test's thread would block before the reader started. The text is captured by copy, as the
  // argument may be a temporary that is gone while the thread still runs.
  PipeWriter(const std::string& text, bool endless) {
    EXPECT_EQ(pipe(fds), 0);
    thread = std::thread([this, text, endless] {
      write(text);
      const std::string zeros(4096, '\0');
      while (endless && write(zeros)) {
      }
    });
  }
  bool write(const std::string& s) {
    // The leading :: picks the system call; without it the name would mean this method.
    const ssize_t got = ::write(fds[1], s.data(), s.size());
    if (got > 0) written += static_cast<std::size_t>(got);
    return got > 0;
  }
  // The order matters: closing the read end first frees a writer blocked on a full pipe, so that
  // join can return, and the write end is closed only once no thread uses it.
  ~PipeWriter() {
    close(fds[0]); // an endless writer now fails with EPIPE and stops
    thread.join();
    close(fds[1]);
  }
};

TEST(Reader, ReadsAPipeOnlyAsFarAsTheWorldGoes) {
  // By default SIGPIPE would kill the whole test process when a writer outlives its reader;
  // ignored, it lets write return an error instead. The setting holds for the process, not just
  // for this test.
  std::signal(SIGPIPE, SIG_IGN);
  {
    // The write end closes only when the writer is destroyed, so a reader that waited for the end
    // of the file would hang here.
    SCOPED_TRACE("a writer that keeps its end open after the world");
    PipeWriter writer(exampleWorld, false);
    const ReadResult r = readWorldStream(writer.fds[0]);
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(tCount, 2);
  }
  {
    SCOPED_TRACE("a writer that never stops");
    PipeWriter writer("1,2\n", true);
    const ReadResult r = readWorldStream(writer.fds[0]);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.line, 2);
    // This bound is the reader's own limit of 1048576 bytes; staying below it shows that the bad
    // second line stopped the reading, not the limit.
    EXPECT_LT(writer.written, std::size_t{1} << 20) << "the reader went on reading";
  }
}

// Random bytes differ from run to run, so line and message length are only bounded, not compared
// exactly.
TEST(Reader, RefusesADeviceThatNeverEndsAtItsFirstLine) {
  for (const char* device : {"/dev/zero", "/dev/urandom"}) {
    SCOPED_TRACE(device);
    const ReadResult r = readWorld(device);
    EXPECT_FALSE(r.ok);
    EXPECT_LE(r.line, 5); // random bytes may start with a few blank lines
    EXPECT_LE(r.message.size(), 200u) << r.message;
  }
}

TEST(Reader, DescribesAnErrorWithFileAndLine) {
  EXPECT_EQ(describeReadError("world.txt", ReadResult{FALSE, 6, "expected a vertex \"x,y\", found \"10 ,40\""}),
            "world.txt:6: expected a vertex \"x,y\", found \"10 ,40\"");
}

} // namespace
