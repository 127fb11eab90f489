#include "explorer/drive/session_file.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "view/draw.h"
#include "world/text/float_text.h"

namespace {

// Every kind but redraw, the screen's own ask, which is never recorded.
const char* const kindNames[] = {"none", "key", "press", "drag", "release", "close", "seek", "wheel", "pan"};

// The canvas places pixels within the 16-bit range (view/draw.h): an eye
// beyond it could not be shown, nor a press beyond it land anywhere.
constexpr int mostPixel = 32767;
constexpr float mostCoordinate = static_cast<float>(mostPixel) / sc;

std::vector<std::string> wordsOf(const std::string& line) {
  std::vector<std::string> words;
  for (size_t at = line.find_first_not_of(" \t"); at != std::string::npos; at = line.find_first_not_of(" \t", at)) {
    const size_t end = line.find_first_of(" \t", at);
    words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

// A whole word as an integer within [low, high].
bool wholeNumber(const std::string& word, long low, long high, int& out) {
  long value = 0;
  const auto read = std::from_chars(word.data(), word.data() + word.size(), value);
  if (read.ec != std::errc() || read.ptr != word.data() + word.size() || value < low || value > high) return false;
  out = static_cast<int>(value);
  return true;
}

// A whole word as a finite float on the map.
bool coordinate(const std::string& word, float& out) {
  if (word.empty()) return false;
  char* end = nullptr;
  out = std::strtof(word.c_str(), &end);
  return end == word.c_str() + word.size() && std::isfinite(out) && std::fabs(out) <= mostCoordinate;
}

bool readEye(const std::vector<std::string>& words, Vec2D& eye) {
  if (words.size() != 2) return false;
  const size_t comma = words[1].find(',');
  return comma != std::string::npos && coordinate(words[1].substr(0, comma), eye.x) &&
         coordinate(words[1].substr(comma + 1), eye.y);
}

bool readKey(const std::string& word, int& key) {
  if (word.size() == 1 && word[0] > ' ' && word[0] < 127) return key = static_cast<unsigned char>(word[0]), true;
  return wholeNumber(word, 0, keyExportObj, key);
}

// words[0] names the kind; false when the rest is not that event's.
bool readEvent(const std::vector<std::string>& words, ExplorerEvent& e) {
  for (int k = 1; k < static_cast<int>(std::size(kindNames)); k++)
    if (words[0] == kindNames[k]) e.kind = static_cast<ExplorerEvent::Kind>(k);
  const size_t count = words.size();
  switch (e.kind) {
  case ExplorerEvent::Kind::key: return count == 2 && readKey(words[1], e.key);
  case ExplorerEvent::Kind::seek: return count == 2 && wholeNumber(words[1], 0, 1000000000, e.x);
  case ExplorerEvent::Kind::close: return count == 1;
  case ExplorerEvent::Kind::none: return false;
  case ExplorerEvent::Kind::wheel: // x y, and the notches turned (out when negative) unless none
    return (count == 3 || count == 4) && wholeNumber(words[1], -mostPixel - 1, mostPixel, e.x) &&
           wholeNumber(words[2], -mostPixel - 1, mostPixel, e.y) &&
           (count == 3 || wholeNumber(words[3], -1000, 1000, e.key));
  default: // press, drag, release, pan: x y, and a press's grab radius when it has one
    return (count == 3 || count == 4) && wholeNumber(words[1], -mostPixel - 1, mostPixel, e.x) &&
           wholeNumber(words[2], -mostPixel - 1, mostPixel, e.y) &&
           (count == 3 || wholeNumber(words[3], 0, mostPixel, e.key));
  }
}

// The line for a message: its start only, its control bytes as '?'.
std::string quoted(const std::string& line) {
  std::string s = line.substr(0, 60);
  for (char& ch : s)
    if (static_cast<unsigned char>(ch) < ' ' || ch == 127) ch = '?';
  return "\"" + s + (line.size() > 60 ? "...\"" : "\"");
}

// The first line: "" or why it is not a session of this format.
std::string readHead(const std::string& line) {
  const std::vector<std::string> words = wordsOf(line);
  const char* const notOne = "line 1: not a session (it begins \"trimaze-session 1\")";
  if (words.size() != 2 || words[0] != "trimaze-session" ||
      words[1].find_first_not_of("0123456789") != std::string::npos)
    return notOne;
  if (words[1] == std::to_string(sessionFormat)) return "";
  const std::string shown = words[1].size() > 20 ? words[1].substr(0, 20) + "..." : words[1];
  return "line 1: a session of format " + shown + "; this trimaze-tool reads format " + std::to_string(sessionFormat);
}

} // namespace

std::string eventLine(const ExplorerEvent& e) {
  std::string kind = kindNames[static_cast<int>(e.kind)];
  switch (e.kind) {
  case ExplorerEvent::Kind::key:
    return kind + " " + (e.key > ' ' && e.key < 127 ? std::string(1, static_cast<char>(e.key)) : std::to_string(e.key));
  case ExplorerEvent::Kind::seek: return kind + " " + std::to_string(e.x);
  case ExplorerEvent::Kind::close:
  case ExplorerEvent::Kind::none: return kind;
  default:
    return kind + " " + std::to_string(e.x) + " " + std::to_string(e.y) + (e.key ? " " + std::to_string(e.key) : "");
  }
}

std::string sessionText(const Session& s) {
  std::string text = "trimaze-session " + std::to_string(sessionFormat) + "\neye " + floatText(s.eye.x) + "," +
                     floatText(s.eye.y) + "\n";
  if (!s.keys.empty()) text += "keys " + s.keys + "\n";
  for (const ExplorerEvent& e : s.events) text += eventLine(e) + "\n";
  return text;
}

std::string readSession(const std::string& text, Session& out) {
  out = Session{Vec2D(15, 55), "", {}};
  size_t at = 0;
  for (int number = 1; at < text.size(); number++) {
    const size_t end = std::min(text.find('\n', at), text.size());
    std::string line = text.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (number == 1) {
      if (std::string wrong = readHead(line); !wrong.empty()) return wrong;
      continue;
    }
    const std::string where = "line " + std::to_string(number) + ": ";
    const std::vector<std::string> words = wordsOf(line);
    if (words.empty()) continue;
    if (words[0] == "keys") {
      const size_t after = line.find("keys") + 4; // and the one blank that parts it from the keys
      out.keys = after < line.size() ? line.substr(after + 1) : "";
      continue;
    }
    if (words[0] == "eye") {
      if (readEye(words, out.eye)) continue;
      return where + "the eye " + quoted(line) + " is not a point X,Y of finite numbers on the map (each within " +
             floatText(mostCoordinate) + " of 0)";
    }
    ExplorerEvent e;
    if (!readEvent(words, e)) return where + quoted(line) + " is not an event of a session";
    if (out.events.size() == maxSessionEvents)
      return where + "more than " + std::to_string(maxSessionEvents) + " events; a session holds at most that many";
    out.events.push_back(e);
  }
  if (text.empty()) return "line 1: not a session (it begins \"trimaze-session 1\")";
  return "";
}
