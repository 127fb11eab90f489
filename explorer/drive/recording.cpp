#include "explorer/drive/recording.h"

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <sstream>

#include "explorer/session/compose.h"
#include "explorer/session/session.h"
#include "explorer/share/snapshot.h"
#include "world/text/float_text.h"

namespace {

const char* const kindNames[] = {"none", "key", "press", "drag", "release", "close", "seek", "wheel", "pan"};

// FNV-1a over bytes: a digest that any build computes the same, for telling
// two steps apart, not for secrecy.
void mix(std::uint64_t& h, const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t k = 0; k < size; k++) h = (h ^ bytes[k]) * 0x100000001b3ULL;
}

std::string digestOf(const Explorer& e) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  const ExplorerPicture picture = composeExplorer(e, ExplorerParts::mapAndPanorama);
  mix(h, picture.image.pixels.data(), picture.image.pixels.size() * sizeof(std::uint32_t));
  const std::string state = explorerState(e);
  mix(h, state.data(), state.size());
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

bool readEvent(const std::string& kind, std::istringstream& rest, ExplorerEvent& e) {
  for (int k = 1; k < static_cast<int>(std::size(kindNames)); k++)
    if (kind == kindNames[k]) e.kind = static_cast<ExplorerEvent::Kind>(k);
  if (e.kind == ExplorerEvent::Kind::key) {
    std::string key;
    rest >> key;
    if (key.size() == 1 && key[0] > ' ' && key[0] < 127) return e.key = static_cast<unsigned char>(key[0]), true;
    char* end = nullptr;
    e.key = static_cast<int>(std::strtol(key.c_str(), &end, 10));
    return !key.empty() && *end == 0;
  }
  if (e.kind == ExplorerEvent::Kind::seek) return static_cast<bool>(rest >> e.x);
  if (e.kind == ExplorerEvent::Kind::close) return true;
  if (e.kind == ExplorerEvent::Kind::none || !(rest >> e.x >> e.y)) return false;
  rest >> e.key; // a press's grab radius, when it has one
  return true;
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
  std::istringstream lines(text);
  std::string line;
  int format = 0;
  if (!std::getline(lines, line) || std::sscanf(line.c_str(), "trimaze-session %d", &format) != 1)
    return "line 1: not a session (it begins \"trimaze-session 1\")";
  if (format != sessionFormat)
    return "line 1: a session of format " + std::to_string(format) + "; this trimaze-tool reads format " +
           std::to_string(sessionFormat);
  out = Session{Vec2D(15, 55), "", {}};
  for (int number = 2; std::getline(lines, line); number++) {
    std::istringstream words(line);
    std::string kind;
    if (!(words >> kind)) continue;
    if (kind == "eye") {
      std::string point;
      words >> point;
      if (std::sscanf(point.c_str(), "%f,%f", &out.eye.x, &out.eye.y) == 2) continue;
    } else if (kind == "keys") {
      out.keys = line.substr(5);
      continue;
    } else {
      ExplorerEvent e;
      if (readEvent(kind, words, e)) {
        out.events.push_back(e);
        continue;
      }
    }
    return "line " + std::to_string(number) + ": \"" + line + "\" is not an event of a session";
  }
  return "";
}

std::vector<StepDigest> replaySession(const std::string& worldName, const Session& s, Explorer* last) {
  Explorer e = startExplorer(worldName, s.eye);
  std::vector<StepDigest> steps;
  if (!pressKeys(e, s.keys)) return {{"the keys end it", digestOf(e)}};
  steps.push_back({"start", digestOf(e)});
  for (const ExplorerEvent& event : s.events) {
    const bool goesOn = handleEvent(e, event);
    steps.push_back({eventLine(event), digestOf(e)});
    if (!goesOn) break;
  }
  if (last) *last = std::move(e);
  return steps;
}

SessionRecorder::SessionRecorder(std::FILE* file, Vec2D eye, const std::string& keys) : file_(file) {
  if (!file_) return;
  const std::string head = sessionText(Session{eye, keys, {}});
  std::fputs(head.c_str(), file_);
  std::fflush(file_);
}

void SessionRecorder::record(const ExplorerEvent& event) {
  if (!file_) return;
  std::fprintf(file_, "%s\n", eventLine(event).c_str());
  std::fflush(file_);
}
