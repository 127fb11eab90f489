#include "mesh_io/obj_reader.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>

namespace {

ReadResult refusal(int line, const std::string& message) { return ReadResult{FALSE, line, message}; }
const ReadResult fine{TRUE, 0, ""};

// One statement of the file: its words, comment left out, and the line it
// starts on (a line ending in a backslash runs on into the next).
struct Statement {
  std::vector<std::string> words;
  int line;
};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// A byte no text file holds: the sign of an image, an archive or a program.
bool isBinary(unsigned char b) {
  return (b < ' ' && b != '\t' && b != '\n' && b != '\r' && b != '\v' && b != '\f') || b == 127;
}

std::string hexByte(unsigned char b) {
  static const char digits[] = "0123456789ABCDEF";
  return std::string{digits[b >> 4], digits[b & 15]};
}

// A word as a message quotes it: short, every byte a terminal shows as text.
std::string quoted(const std::string& word) {
  std::string s = word.substr(0, 40);
  for (char& c : s)
    if (static_cast<unsigned char>(c) < ' ' || static_cast<unsigned char>(c) >= 127) c = '?';
  return "\"" + s + (word.size() > 40 ? "...\"" : "\"");
}

std::vector<std::string> wordsOf(const std::string& text) {
  std::vector<std::string> words;
  for (size_t at = 0; at < text.size();) {
    while (at < text.size() && isBlank(text[at])) at++;
    const size_t start = at;
    while (at < text.size() && !isBlank(text[at])) at++;
    if (at > start) words.push_back(text.substr(start, at - start));
  }
  return words;
}

// Splits text into statements at LF, CR LF or a lone CR, joining a line that
// ends in a backslash to the next.
ReadResult splitStatements(const std::string& text, std::vector<Statement>& out) {
  size_t at = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0; // a UTF-8 byte-order mark is no statement
  std::string pending;
  int line = 1, pendingLine = 1;
  while (at < text.size()) {
    const size_t end = std::min(text.find_first_of("\r\n", at), text.size());
    std::string piece = text.substr(at, end - at);
    if (piece.size() > maxObjLineChars || pending.size() + piece.size() > maxObjLineChars)
      return refusal(pendingLine, "a line longer than " + std::to_string(maxObjLineChars) + " characters");
    for (const char c : piece)
      if (isBinary(static_cast<unsigned char>(c)))
        return refusal(line, "the file holds binary data (a byte " + hexByte(static_cast<unsigned char>(c)) +
                                 "), so it is not OBJ text");
    const bool runsOn = !piece.empty() && piece.back() == '\\';
    if (runsOn) piece.back() = ' ';
    pending += piece;
    at = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    line++;
    if (runsOn && at < text.size()) continue;
    pending.resize(std::min(pending.find('#'), pending.size()));
    out.push_back({wordsOf(pending), pendingLine});
    pending.clear();
    pendingLine = line;
  }
  return fine;
}

// What OBJ files hold that makes no floor, read past.
bool isReadPast(const std::string& word) {
  static const char* const names[] = {"vt",       "vn",     "vp",         "p",         "o",      "g",     "s",
                                      "mg",       "usemtl", "mtllib",     "maplib",    "usemap", "bevel", "c_interp",
                                      "d_interp", "lod",    "shadow_obj", "trace_obj", "ctech",  "stech", "call",
                                      "csh",      "cstype", "deg",        "bmat",      "step",   "parm",  "trim",
                                      "hole",     "scrv",   "sp",         "end",       "con"};
  return std::find(std::begin(names), std::end(names), word) != std::end(names);
}

bool isFreeForm(const std::string& word) { return word == "curv" || word == "curv2" || word == "surf"; }

ReadResult notObj(const Statement& s) {
  const std::string& word = s.words[0];
  const bool numeric = std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '-';
  return refusal(s.line, quoted(word) + " is no OBJ statement, so this is not an OBJ file" +
                             (numeric ? " (a world file? import reads OBJ)" : ""));
}

// A coordinate read as strtod and as strtof read it: the whole word, finite,
// within a float's range.
ReadResult readCoordinate(const std::string& word, int line, double& d, float& f) {
  char* end = nullptr;
  errno = 0;
  d = std::strtod(word.c_str(), &end);
  const bool huge = errno == ERANGE && std::isinf(d);
  if (end != word.c_str() + word.size()) return refusal(line, "expected a number, found " + quoted(word));
  f = std::strtof(word.c_str(), nullptr);
  if (huge || (std::isfinite(d) && std::isinf(f)))
    return refusal(line, "a vertex has a coordinate beyond the range of a float (about 3.4e38)");
  if (!std::isfinite(d)) return refusal(line, "a vertex has a coordinate that is not a finite number");
  return fine;
}

ReadResult readVertex(const Statement& s, ObjFile& obj) {
  const size_t numbers = s.words.size() - 1;
  if (numbers < 3 || numbers > 7)
    return refusal(s.line, "a vertex needs x, y and z (and at most a weight or a colour), found " +
                               std::to_string(numbers) + " numbers");
  ObjVertex vertex{{0, 0, 0}, {0, 0, 0}, s.line};
  for (size_t k = 0; k < numbers; k++) {
    double d = 0;
    float f = 0;
    ReadResult r = readCoordinate(s.words[k + 1], s.line, d, f);
    if (!r.ok) return r;
    if (k < 3) vertex.at[k] = d, vertex.exact[k] = f;
  }
  obj.vertices.push_back(vertex);
  return fine;
}

// One corner of a face or a line: "v", "v/vt", "v/vt/vn" or "v//vn". A
// positive number is kept as a position to check once every vertex is read;
// a negative one counts back from the vertices read so far.
ReadResult readCorner(const std::string& word, int line, int verticesSoFar, int& corner) {
  const size_t slash = std::min(word.find('/'), word.size());
  int number = 0;
  const auto r = std::from_chars(word.data(), word.data() + slash, number);
  const bool restIsIndices = word.find_first_not_of("0123456789-/", slash) == std::string::npos &&
                             std::count(word.begin(), word.end(), '/') <= 2;
  if (r.ec != std::errc() || r.ptr != word.data() + slash || !restIsIndices)
    return refusal(line, "expected a vertex number (\"v\", \"v/vt\", \"v/vt/vn\" or \"v//vn\"), found " + quoted(word));
  if (number == 0) return refusal(line, "vertex 0 is named; OBJ counts vertices from 1");
  if (number < 0 && -static_cast<long>(number) > verticesSoFar)
    return refusal(line, "vertex " + std::to_string(number) + " is named, counting back past the first of the " +
                             std::to_string(verticesSoFar) + " vertices before it");
  corner = number > 0 ? number - 1 : verticesSoFar + number;
  return fine;
}

ReadResult readElement(const Statement& s, size_t least, const char* what, ObjFile& obj,
                       std::vector<ObjElement>& into) {
  if (s.words.size() - 1 < least)
    return refusal(s.line, std::string(what) + " needs at least " + std::to_string(least) + " vertices, found " +
                               std::to_string(s.words.size() - 1));
  ObjElement element{{}, s.line};
  for (size_t k = 1; k < s.words.size(); k++) {
    int corner = 0;
    ReadResult r = readCorner(s.words[k], s.line, static_cast<int>(obj.vertices.size()), corner);
    if (!r.ok) return r;
    element.corners.push_back(corner);
  }
  into.push_back(element);
  return fine;
}

ReadResult readStatement(const Statement& s, ObjFile& obj) {
  const std::string& word = s.words[0];
  if (word == "v") return readVertex(s, obj);
  if (word == "f") return readElement(s, 3, "a face", obj, obj.faces);
  if (word == "l") return readElement(s, 2, "a line element", obj, obj.polylines);
  if (isFreeForm(word)) {
    obj.freeForm++;
    return fine;
  }
  return isReadPast(word) ? fine : notObj(s);
}

// Every vertex a face or a line names by a positive number exists.
ReadResult checkNamed(const std::vector<ObjElement>& elements, const char* what, int vertices) {
  for (const ObjElement& e : elements)
    for (const int corner : e.corners)
      if (corner >= vertices)
        return refusal(e.line, std::string(what) + " names vertex " + std::to_string(corner + 1) +
                                   ", but the file has " +
                                   (vertices == 1 ? "1 vertex" : std::to_string(vertices) + " vertices"));
  return fine;
}

} // namespace

ReadResult readObj(const std::string& text, ObjFile& out) {
  out = ObjFile{};
  if (text.size() > maxObjBytes)
    return refusal(0, "the file is longer than " + std::to_string(maxObjBytes) +
                          " bytes; no floor within the tables needs that much");
  std::vector<Statement> statements;
  ReadResult r = splitStatements(text, statements);
  ObjFile obj;
  for (size_t k = 0; r.ok && k < statements.size(); k++)
    if (!statements[k].words.empty()) r = readStatement(statements[k], obj);
  const int vertices = static_cast<int>(obj.vertices.size());
  if (r.ok) r = checkNamed(obj.faces, "a face", vertices);
  if (r.ok) r = checkNamed(obj.polylines, "a line element", vertices);
  if (r.ok) out = std::move(obj);
  return r;
}
