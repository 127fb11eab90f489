/*
 * Holds what the subcommands share: parsing of option values, loading of the global world, a
 * scripted run of the program, and output as files or JSON. Bad words throw UsageError, and work
 * that fails throws ToolError. setUpFrame joins most of these: it checks the options, loads and
 * links the world, opens the screen, then feeds the keys to navigation.
 */
#include "tool_words/tool.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/navigation.h"
#include "files/stamp.h"
#include "meshes/numbers.h"
#include "platform/scripted.h"
#include "view/draw.h"
#include "view/sweep_choice.h"
#include "world/topology.h"

std::string worldPath(const Arguments& args) {
  if (args.operands.size() > 1) throw UsageError{"give one world file at most"};
  return args.operands.empty() ? "world.txt" : args.operands[0];
}

ReadResult readWorldAt(const std::string& path, WorldLines* lines) {
  return path == "-" ? readWorldStream(0, lines) : readWorldFile(path.c_str(), lines);
}

std::string shownName(const std::string& path) { return path == "-" ? "<stdin>" : printableName(path); }

void loadWorldFile(const std::string& path, WorldLines* lines) {
  noteInput(path);
  const ReadResult r = readWorldAt(path, lines);
  if (!r.ok) throw ToolError{describeReadError(path == "-" ? "<stdin>" : path.c_str(), r)};
  computeNeighbors();
  correctWalls();
}

static bool parseFloat(const std::string& text, float& out) {
  // strtof consumes nothing of an empty text, so its end pointer would equal the text's end and
  // pass the test below as 0. This is what refuses ",5".
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtof(text.c_str(), &end);
  // The whole text must be used, which refuses "3x"; the finite test refuses "inf", "nan" and
  // overflow such as "1e99".
  return end == text.c_str() + text.size() && std::isfinite(out);
}

Vec2D parsePoint(const std::string& text, const std::string& option) {
  const size_t comma = text.find(',');
  float x = 0, y = 0;
  if (comma == std::string::npos || !parseFloat(text.substr(0, comma), x) || !parseFloat(text.substr(comma + 1), y))
    throw UsageError{option + " takes a point X,Y, not \"" + text + "\""};
  return Vec2D(x, y);
}

long parseWhole(const std::string& text, const std::string& option, long low, long high) {
  long value = 0;
  // from_chars takes no leading space or plus sign and reports overflow. The pointer test catches
  // leftovers, as in "12x".
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size() || value < low || value > high)
    throw UsageError{option + " takes a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                     ", not \"" + text + "\""};
  return value;
}

SweepKind sweepOption(const Arguments& args) {
  SweepKind kind = SweepKind::designed;
  const std::string name = args.get("--sweep", "designed");
  if (!sweepKindNamed(name, kind)) throw UsageError{"--sweep takes designed or sound, not \"" + name + "\""};
  return kind;
}

void setUpFrame(const Arguments& args) {
  // The eye and the sweep are checked before the world is read, so a usage error wins.
  const Vec2D start = args.has("--eye") ? parsePoint(args.get("--eye", ""), "--eye") : Vec2D(15, 55);
  chooseSweep(sweepOption(args));
  loadWorldFile(worldPath(args));
  graphicsMode();
  eye = start;
  resetScript();
  scriptKeepsFrames(false); // the tool looks only at the canvas: each frame kept would cost 300 kB a key
  scriptKeys(programKeys(args));
  // The body is empty because navigation does the work; the loop ends when it returns false.
  while (navigation(eye)) {
  }
}

std::string programKeys(const Arguments& args) {
  std::string keys = args.get("--keys", "");
  // With no q, find gives npos, the largest size, and min keeps the full length. For "24q8" it
  // gives 2, leaving "24".
  keys.resize(std::min(keys.size(), keys.find('q')));
  return keys;
}

void writeTextFile(const std::string& path, const std::string& text, Overwrite overwrite) {
  const std::string error = writeWholeFile(path, text, overwrite);
  if (!error.empty()) throw ToolError{error};
}

// JSON has no way to write infinity or NaN.
std::string jsonNumber(float x) { return std::isfinite(x) ? shortestText(x) : "null"; }

std::string jsonFormat(const char* name, int version) {
  // Gives a bare member without braces or comma, and name is not escaped: ("trace", 2) makes
  // "format": "trimaze-trace 2".
  return "\"format\": \"trimaze-" + std::string(name) + " " + std::to_string(version) + "\"";
}

std::string jsonString(const std::string& text) {
  static const char hex[] = "0123456789abcdef";
  std::string out = "\"";
  for (const char ch : text) {
    // Where char is signed, a UTF-8 byte above 127 would be negative, pass for a control character
    // and index hex out of range.
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (byte < ' ') {
      out += std::string("\\u00") + hex[byte >> 4] + hex[byte & 15];
    } else {
      out += ch;
    }
  }
  return out + "\"";
}
