#include "world/text/reader.h"

#include "world/text/input.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A record that was read but not yet stored: a failed read must not touch
// the tables, so everything is gathered here first.
struct Staging {
  Vec2D vertex[vertexNo];
  int tri[triangleNo][3];
  int wall[triangleNo][3];
  int vertices = 0;
  int triangles = 0;
};

// Where in the input the reader stands, with the line for messages.
struct Cursor {
  WorldInput& in;
  int line = 1;
  std::size_t lineStart = 0; // offset of the current line's first character
  // The record being read: where it started, for its length and its quote.
  std::size_t recordStart = 0;
  std::size_t recordLineStart = 0;
};

int isBlank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Skips white space as a numeric conversion or a "\n" directive does,
// counting lines as a person reading the file would: LF, CR LF or a lone CR.
// Stops past the longest a world can be, so an endless run of blanks ends.
void skipBlanks(Cursor& c) {
  for (int ch = c.in.peek(); isBlank(ch) && c.in.offset() <= maxWorldBytes; ch = c.in.peek()) {
    const bool lineEnds = ch == '\n' || (ch == '\r' && c.in.peek(1) != '\n');
    c.in.advance();
    if (lineEnds) {
      c.line++;
      c.lineStart = c.in.offset();
    }
  }
}

int atEnd(Cursor& c) { return c.in.peek() < 0 ? TRUE : FALSE; }

// The start of the record's line without surrounding blanks, for messages:
// a short excerpt, never the whole of a line that may be endless.
std::string lineText(Cursor& c) {
  const size_t longest = 60;
  std::string s;
  for (int ch = c.in.at(c.recordLineStart); s.size() <= longest && ch >= 0 && ch != '\n' && ch != '\r';
       ch = c.in.at(c.recordLineStart + s.size()))
    s += static_cast<char>(ch);
  const size_t first = s.find_first_not_of(" \t\v\f");
  if (first == std::string::npos) return "";
  s = s.substr(first, s.find_last_not_of(" \t\v\f") - first + 1);
  if (s.size() > longest) {
    s.resize(longest);
    s += "...";
  }
  for (char& ch : s)
    if (static_cast<unsigned char>(ch) < ' ' || static_cast<unsigned char>(ch) >= 127) ch = '?';
  return s;
}

void startRecord(Cursor& c) {
  c.recordStart = c.in.offset();
  c.recordLineStart = c.lineStart;
  c.in.keepFrom(c.lineStart);
}

int recordTooLong(const Cursor& c) { return c.in.offset() - c.recordStart > maxRecordChars ? TRUE : FALSE; }

// What may belong to a number as the standard conversions read one
// ("-1.5e3", "0x1p4", "inf", "nan(...)"): they decide where it ends.
int mayBeInNumber(int ch) {
  return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '.' || ch == '+' ||
         ch == '-' || ch == '(' || ch == ')' || ch == '_';
}

// The characters at the reading position that may form a number, no more
// than a record can hold; nothing is consumed.
std::string numberText(Cursor& c) {
  skipBlanks(c);
  std::string s;
  for (int ch = c.in.peek(); mayBeInNumber(ch) && s.size() <= maxRecordChars; ch = c.in.peek(s.size()))
    s += static_cast<char>(ch);
  return s;
}

// Reads a float as "%f" does; FALSE when none starts here. range is ERANGE
// when the number does not fit a float (then out is infinite or zero).
int readFloat(Cursor& c, float& out, int& range) {
  const std::string s = numberText(c);
  char* end = nullptr;
  errno = 0;
  out = std::strtof(s.c_str(), &end);
  range = errno;
  if (end == s.c_str()) return FALSE;
  c.in.advance(static_cast<size_t>(end - s.c_str()));
  return TRUE;
}

// Reads an integer as "%d" does; FALSE when none starts here or it does not
// fit the program's 16-bit integers.
int readInt(Cursor& c, int& out, int& inRange) {
  const std::string s = numberText(c);
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(s.c_str(), &end, 10);
  if (end == s.c_str()) return FALSE;
  c.in.advance(static_cast<size_t>(end - s.c_str()));
  inRange = (errno == 0 && value >= -32768 && value <= 32767) ? TRUE : FALSE;
  out = inRange ? static_cast<int>(value) : 0;
  return TRUE;
}

// A comma must follow the previous number directly.
int readComma(Cursor& c) {
  if (c.in.peek() != ',') return FALSE;
  c.in.advance();
  return TRUE;
}

// Skips the characters up to the next white space, within the record.
void skipWord(Cursor& c) {
  for (int ch = c.in.peek(); ch >= 0 && !isBlank(ch) && !recordTooLong(c); ch = c.in.peek()) c.in.advance();
}

// The rest of a vertex terminator is ignored, whatever it holds: its y, if
// any (after a comma and blanks on the same line), or whatever is stuck to
// the -1. The triangles start after it.
void skipTerminatorRest(Cursor& c) {
  if (readComma(c))
    while ((c.in.peek() == ' ' || c.in.peek() == '\t') && !recordTooLong(c)) c.in.advance();
  skipWord(c);
}

ReadResult failure(int line, const std::string& message) { return ReadResult{FALSE, line, message}; }

// Editors on some systems begin a UTF-8 file with a byte-order mark, which
// no number starts with: named, it is easy to remove.
bool startsWithByteOrderMark(Cursor& c) { return c.in.at(0) == 0xEF && c.in.at(1) == 0xBB && c.in.at(2) == 0xBF; }

ReadResult mismatch(Cursor& c, int line, const char* what) {
  if (c.recordLineStart == 0 && startsWithByteOrderMark(c))
    return failure(line, "the file begins with a UTF-8 byte-order mark (bytes EF BB BF); save it without one");
  return failure(line, std::string("expected ") + what + ", found \"" + lineText(c) + "\"");
}

ReadResult tooLong(Cursor& c, int line) {
  return failure(line,
                 "a record longer than " + std::to_string(maxRecordChars) + " characters: \"" + lineText(c) + "\"");
}

// Skips to the next record; fails when the world has run on for longer than
// any world within the tables can.
ReadResult nextRecord(Cursor& c) {
  skipBlanks(c);
  if (c.in.offset() > maxWorldBytes)
    return failure(c.line, "the file runs past " + std::to_string(maxWorldBytes) +
                               " bytes before the end of its triangles; no world is that long");
  startRecord(c);
  return ReadResult{TRUE, 0, ""};
}

const char* const vertexPattern = "a vertex \"x,y\"";
const char* const trianglePattern = "a triangle \"v1,v2,v3,w1,w2,w3\"";

// The vertex record after its x: ",y", checked for what a float can hold.
ReadResult readVertexRest(Cursor& c, Staging& s, int line, float x, int xRange, WorldLines* lines) {
  float y = 0;
  int yRange = 0;
  if (!readComma(c) || !readFloat(c, y, yRange)) return mismatch(c, line, vertexPattern);
  const std::string which = "vertex " + std::to_string(s.vertices);
  if ((xRange == ERANGE && std::isinf(x)) || (yRange == ERANGE && std::isinf(y)))
    return failure(line, which + " has a coordinate beyond the range of a float (about -3.4e38 to 3.4e38)");
  if (!std::isfinite(x) || !std::isfinite(y))
    return failure(line, which + " has a coordinate that is not a finite number");
  if (s.vertices == vertexNo) return failure(line, "more than " + std::to_string(vertexNo) + " vertices");
  if (lines) {
    lines->vertex[s.vertices] = line;
    lines->vanished[s.vertices] = (xRange == ERANGE && x == 0) || (yRange == ERANGE && y == 0) ? TRUE : FALSE;
  }
  s.vertex[s.vertices++] = Vec2D(x, y);
  return ReadResult{TRUE, 0, ""};
}

ReadResult readVertices(Cursor& c, Staging& s, WorldLines* lines) {
  for (;;) {
    ReadResult next = nextRecord(c);
    if (!next.ok) return next;
    const int line = c.line;
    if (atEnd(c)) return failure(line, "the file ends before the line \"-1\" that ends the vertices");
    float x = 0;
    int xRange = 0;
    const int gotX = readFloat(c, x, xRange);
    ReadResult r{TRUE, 0, ""};
    if (gotX && x == -1.0f)
      skipTerminatorRest(c);
    else
      r = gotX ? readVertexRest(c, s, line, x, xRange, lines) : mismatch(c, line, vertexPattern);
    if (recordTooLong(c)) return tooLong(c, line);
    if (!r.ok || x == -1.0f) return r;
  }
}

// Reads the five numbers after the first one of a triangle record.
int readTriangleRest(Cursor& c, int (&f)[6], int& inRange) {
  for (int k = 1; k < 6; k++) {
    int fits = TRUE;
    if (!readComma(c) || !readInt(c, f[k], fits)) return FALSE;
    inRange = inRange && fits;
  }
  return TRUE;
}

ReadResult checkIndices(const Staging& s, int line, const int (&f)[6]) {
  for (int k = 0; k < 3; k++) {
    if (f[k] < 0 || f[k] >= s.vertices) {
      const std::string range =
          s.vertices == 0 ? "there are no vertices" : "vertices run from 0 to " + std::to_string(s.vertices - 1);
      return failure(line, "triangle " + std::to_string(s.triangles) + " names vertex " + std::to_string(f[k]) +
                               ", but " + range);
    }
  }
  return ReadResult{TRUE, 0, ""};
}

// A triangle record after its first number v1, which is not -1.
ReadResult readTriangleRecord(Cursor& c, Staging& s, int line, int (&f)[6], int inRange, WorldLines* lines) {
  if (!readTriangleRest(c, f, inRange)) return mismatch(c, line, trianglePattern);
  if (!inRange) return failure(line, "a number out of range (-32768 to 32767) in \"" + lineText(c) + "\"");
  if (s.triangles == triangleNo) return failure(line, "more than " + std::to_string(triangleNo) + " triangles");
  ReadResult indices = checkIndices(s, line, f);
  if (!indices.ok) return indices;
  if (lines) lines->triangle[s.triangles] = line;
  for (int k = 0; k < 3; k++) {
    s.tri[s.triangles][k] = f[k];
    s.wall[s.triangles][k] = f[k + 3];
    if (lines) lines->wall[s.triangles][k] = f[k + 3];
  }
  s.triangles++;
  return ReadResult{TRUE, 0, ""};
}

ReadResult readTriangles(Cursor& c, Staging& s, WorldLines* lines) {
  for (;;) {
    ReadResult next = nextRecord(c);
    if (!next.ok) return next;
    const int line = c.line;
    if (atEnd(c)) return failure(line, "the file ends before the line \"-1\" that ends the triangles");
    int f[6] = {0, 0, 0, 0, 0, 0};
    int inRange = TRUE;
    if (!readInt(c, f[0], inRange)) return recordTooLong(c) ? tooLong(c, line) : mismatch(c, line, trianglePattern);
    // Nothing after the first number of the terminator is read.
    if (inRange && f[0] == -1) return ReadResult{TRUE, 0, ""};
    ReadResult r = readTriangleRecord(c, s, line, f, inRange, lines);
    if (recordTooLong(c)) return tooLong(c, line);
    if (!r.ok) return r;
  }
}

void store(const Staging& s) {
  for (int i = 0; i < s.vertices; i++) v[i] = s.vertex[i];
  for (int i = 0; i < s.triangles; i++) {
    for (int k = 0; k < 3; k++) {
      t[i][k] = s.tri[i][k];
      w[i][k] = s.wall[i][k];
    }
  }
  vCount = s.vertices;
  tCount = s.triangles;
}

ReadResult readWorldInput(WorldInput& in, WorldLines* lines, bool keep = true) {
  static Staging s; // a few kilobytes; kept off the stack
  s = Staging{};
  Cursor c{in};
  ReadResult r = readVertices(c, s, lines);
  if (r.ok) r = readTriangles(c, s, lines);
  if (r.ok && keep) store(s);
  return r;
}

} // namespace

ReadResult readWorldText(const std::string& text, WorldLines* lines) {
  WorldInput in(text);
  return readWorldInput(in, lines);
}

std::size_t worldExtent(int fd) {
  WorldInput in(fd);
  return readWorldInput(in, nullptr, false).ok ? in.offset() : std::string::npos;
}

ReadResult readWorldStream(int fd, WorldLines* lines) {
  WorldInput in(fd);
  ReadResult r = readWorldInput(in, lines);
  // A failed read ends the input early; say so rather than what is missing.
  if (!r.ok && in.readError()) r = failure(0, std::string("cannot read: ") + std::strerror(in.readError()));
  return r;
}

ReadResult readWorldFile(const char* fileName, WorldLines* lines) {
  const int fd = ::open(fileName, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return failure(0, std::string("cannot open: ") + std::strerror(errno));
  ReadResult r = readWorldStream(fd, lines);
  ::close(fd);
  return r;
}

ReadResult readWorld(const char* fileName) { return readWorldFile(fileName, nullptr); }

std::string printableName(const std::string& name) {
  static const char hex[] = "0123456789abcdef";
  std::string out;
  for (const char ch : name) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte >= ' ' && byte != 127 && ch != '\\') {
      out += ch;
      continue;
    }
    out += "\\x";
    out += hex[byte >> 4];
    out += hex[byte & 15];
  }
  return out;
}

std::string describeReadError(const char* fileName, const ReadResult& result) {
  std::string where = printableName(fileName);
  if (result.line > 0) where += ":" + std::to_string(result.line);
  return where + ": " + result.message;
}
