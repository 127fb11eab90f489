/*
 * Parses world text in one pass: vertex records up to a "-1", then triangle records up to a second
 * one, with one Cursor carrying position and line number through the helpers. Both lists gather in
 * a Staging, which is copied to the global tables only once both have been read whole. Vertices
 * must come first, because each triangle's corners are checked against their count. The first
 * failure ends the read and travels up as a ReadResult.
 */
#include "world/reader.h"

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
  // Each count is also the next free slot and the number that messages give the record being read.
  int vertices = 0;
  int triangles = 0;
};

// Where in the text the reader stands, with the line for messages.
struct Cursor {
  const std::string& text;
  size_t pos = 0;
  int line = 1;
};

int isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Skips white space as a numeric conversion or a "\n" directive does.
void skipBlanks(Cursor& c) {
  while (c.pos < c.text.size() && isBlank(c.text[c.pos])) {
    // The number readers come here before calling strtof or strtol, which would otherwise step
    // over newlines uncounted.
    if (c.text[c.pos] == '\n') c.line++;
    c.pos++;
  }
}

int atEnd(Cursor& c) { return c.pos >= c.text.size() ? TRUE : FALSE; }

// The text of the given line without surrounding blanks, for messages.
std::string lineText(const std::string& text, int line) {
  size_t start = 0;
  for (int l = 1; l < line && start != std::string::npos; l++) {
    // start is the first character of line l, or npos once the text has fewer lines than asked
    // for.
    start = text.find('\n', start);
    if (start != std::string::npos) start++;
  }
  if (start == std::string::npos) return "";
  size_t end = text.find('\n', start);
  std::string s = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
  const size_t first = s.find_first_not_of(" \t\r\v\f");
  if (first == std::string::npos) return "";
  // A non-blank was found above, so the backward search succeeds too: "  5,x " has first 2 and
  // last 4, which keeps 3 characters.
  s = s.substr(first, s.find_last_not_of(" \t\r\v\f") - first + 1);
  const size_t longest = 60;
  if (s.size() > longest) {
    s.resize(longest);
    s += "...";
  }
  for (char& ch : s)
    if (static_cast<unsigned char>(ch) < ' ' || static_cast<unsigned char>(ch) >= 127) ch = '?';
  return s;
}

// Reads a float as "%f" does; FALSE when none starts here.
int readFloat(Cursor& c, float& out) {
  skipBlanks(c);
  const char* start = c.text.c_str() + c.pos;
  char* end = nullptr;
  out = std::strtof(start, &end);
  // No conversion took place; the blanks before it stay consumed.
  if (end == start) return FALSE;
  c.pos += static_cast<size_t>(end - start);
  return TRUE;
}

// Reads an integer as "%d" does; FALSE when none starts here or it does not
// fit the program's 16-bit integers.
int readInt(Cursor& c, int& out, int& inRange) {
  skipBlanks(c);
  const char* start = c.text.c_str() + c.pos;
  char* end = nullptr;
  // strtol sets errno on overflow but never clears it, so an old ERANGE would condemn a good
  // number.
  errno = 0;
  const long value = std::strtol(start, &end, 10);
  if (end == start) return FALSE;
  c.pos += static_cast<size_t>(end - start);
  // 40000 still returns TRUE, with inRange FALSE and out 0, so callers can tell a number too large
  // from no number at all.
  inRange = (errno == 0 && value >= -32768 && value <= 32767) ? TRUE : FALSE;
  out = inRange ? static_cast<int>(value) : 0;
  return TRUE;
}

// A comma must follow the previous number directly.
int readComma(Cursor& c) {
  // Blanks are not skipped here, so "1 ,2" is refused, while "1, 2" passes because the next number
  // skips its own.
  if (c.pos < c.text.size() && c.text[c.pos] == ',') {
    c.pos++;
    return TRUE;
  }
  return FALSE;
}

ReadResult failure(int line, const std::string& message) { return ReadResult{FALSE, line, message}; }

ReadResult mismatch(const Cursor& c, int line, const char* what) {
  return failure(line, std::string("expected ") + what + ", found \"" + lineText(c.text, line) + "\"");
}

const char* const vertexPattern = "a vertex \"x,y\"";
const char* const trianglePattern = "a triangle \"v1,v2,v3,w1,w2,w3\"";

ReadResult readVertices(Cursor& c, Staging& s, WorldLines* lines) {
  for (;;) {
    skipBlanks(c);
    // Taken before parsing, since a record may run over several lines: "3,\n4" is reported on the
    // line of the 3.
    const int line = c.line;
    if (atEnd(c)) return failure(line, "the file ends before the line \"-1\" that ends the vertices");
    float x = 0;
    float y = 0;
    if (!readFloat(c, x)) return mismatch(c, line, vertexPattern);
    // An x of exactly -1 always ends the list, so "-1,5" is no vertex, though "-1.5,5" is.
    if (x == -1.0f) {
      // The terminator's y is optional and ignored.
      if (readComma(c) && !readFloat(c, y)) return mismatch(c, line, vertexPattern);
      return ReadResult{TRUE, 0, ""};
    }
    if (!readComma(c) || !readFloat(c, y)) return mismatch(c, line, vertexPattern);
    // strtof accepts "inf" and "nan", and turns an overflowing 1e999 into infinity.
    if (!std::isfinite(x) || !std::isfinite(y))
      return failure(line, "vertex " + std::to_string(s.vertices) + " has a coordinate that is not a finite number");
    // Tested only once another vertex has been parsed, so exactly vertexNo of them followed by the
    // terminator pass.
    if (s.vertices == vertexNo) return failure(line, "more than " + std::to_string(vertexNo) + " vertices");
    if (lines) lines->vertex[s.vertices] = line;
    s.vertex[s.vertices++] = Vec2D(x, y);
  }
}

// Reads the five numbers after the first one of a triangle record.
int readTriangleRest(Cursor& c, int (&f)[6], int& inRange) {
  for (int k = 1; k < 6; k++) {
    int fits = TRUE;
    if (!readComma(c) || !readInt(c, f[k], fits)) return FALSE;
    // Reading goes on after a number that does not fit, so a malformed record is reported as such
    // first.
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

ReadResult readTriangles(Cursor& c, Staging& s, WorldLines* lines) {
  for (;;) {
    skipBlanks(c);
    const int line = c.line;
    if (atEnd(c)) return failure(line, "the file ends before the line \"-1\" that ends the triangles");
    int f[6] = {0, 0, 0, 0, 0, 0};
    int inRange = TRUE;
    if (!readInt(c, f[0], inRange)) return mismatch(c, line, trianglePattern);
    // Nothing after the first number of the terminator is read.
    if (inRange && f[0] == -1) return ReadResult{TRUE, 0, ""};
    if (!readTriangleRest(c, f, inRange)) return mismatch(c, line, trianglePattern);
    // Must come before checkIndices: a number that did not fit was replaced by 0, which could pass
    // for vertex 0.
    if (!inRange) return failure(line, "a number out of range (-32768 to 32767) in \"" + lineText(c.text, line) + "\"");
    if (s.triangles == triangleNo) return failure(line, "more than " + std::to_string(triangleNo) + " triangles");
    ReadResult indices = checkIndices(s, line, f);
    if (!indices.ok) return indices;
    if (lines) lines->triangle[s.triangles] = line;
    for (int k = 0; k < 3; k++) {
      s.tri[s.triangles][k] = f[k];
      // The record 4,7,9,0,1,0 gives corners 4, 7, 9 and walls 0, 1, 0.
      s.wall[s.triangles][k] = f[k + 3];
    }
    s.triangles++;
  }
}

// Entries past the new counts keep their old values; vCount and tCount mark where the world ends.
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

} // namespace

ReadResult readWorldText(const std::string& text, WorldLines* lines) {
  static Staging s; // a few kilobytes; kept off the stack
  // The static object outlives the call, so its counts must return to zero before each read.
  s = Staging{};
  Cursor c{text};
  ReadResult r = readVertices(c, s, lines);
  if (r.ok) r = readTriangles(c, s, lines);
  if (r.ok) store(s);
  return r;
}

ReadResult readTextFile(const char* fileName, std::string& text) {
  std::FILE* file = std::fopen(fileName, "r");
  if (!file) return failure(0, std::string("cannot open: ") + std::strerror(errno));
  text.clear();
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
  // errno is saved before fclose, which may change it.
  const int readError = std::ferror(file) ? errno : 0;
  std::fclose(file);
  if (readError) return failure(0, std::string("cannot read: ") + std::strerror(readError));
  return ReadResult{TRUE, 0, ""};
}

ReadResult readWorld(const char* fileName) {
  std::string text;
  const ReadResult opened = readTextFile(fileName, text);
  return opened.ok ? readWorldText(text) : opened;
}

std::string describeReadError(const char* fileName, const ReadResult& result) {
  std::string where = fileName;
  if (result.line > 0) where += ":" + std::to_string(result.line);
  return where + ": " + result.message;
}
