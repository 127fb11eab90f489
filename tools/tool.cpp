/*
 * Turns a subcommand's words into options and positionals, checks their values, and uses them to
 * load a world and run the program's navigation on scripted keys. parseArguments fills an
 * Arguments, which the later helpers only read. Bad words or values throw UsageError, while a
 * failed read or write throws ToolError, so a caller can tell the two apart by type. The loaded
 * world and the eye are shared global state, so setUpFrame must finish before its caller looks at
 * the result.
 */
#include "tools/tool.h"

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

std::string Arguments::get(const std::string& name, const std::string& fallback) const {
  const auto found = options.find(name);
  // A flag that was given yields its stored "", not the fallback.
  return found == options.end() ? fallback : found->second;
}

static bool listed(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

Arguments parseArguments(const std::vector<std::string>& words, const std::vector<std::string>& withValue,
                         const std::vector<std::string>& flags) {
  Arguments args;
  bool optionsEnded = false;
  for (size_t k = 0; k < words.size(); k++) {
    const std::string& word = words[k];
    // A lone "-" counts as a positional, since it stands for standard input as a path. After "--"
    // every word does, even one that begins with a dash.
    if (optionsEnded || word == "-" || word.empty() || word[0] != '-') {
      args.positional.push_back(word);
      continue;
    }
    if (word == "--") {
      optionsEnded = true;
      continue;
    }
    const size_t eq = word.find('=');
    const std::string name = word.substr(0, eq);
    // A flag written with "=value" fails this test and ends as an unknown option, unless withValue
    // lists the name too.
    if (listed(flags, name) && eq == std::string::npos) {
      args.options[name] = "";
    } else if (listed(withValue, name)) {
      if (eq != std::string::npos) {
        args.options[name] = word.substr(eq + 1);
      } else if (k + 1 < words.size()) {
        // The next word is taken whatever it looks like, so "--eye -3,4" stores "-3,4"; stepping k
        // keeps it from being parsed again.
        args.options[name] = words[++k];
      } else {
        throw UsageError{"option " + name + " needs a value"};
      }
    } else {
      throw UsageError{"unknown option " + word};
    }
  }
  return args;
}

std::string worldPath(const Arguments& args) {
  if (args.positional.size() > 1) throw UsageError{"give one world file at most"};
  return args.positional.empty() ? "world.txt" : args.positional[0];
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
  // Without this test empty text would pass as 0: strtof consumes nothing, and end then equals the
  // end of the text.
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtof(text.c_str(), &end);
  return end == text.c_str() + text.size() && std::isfinite(out);
}

Vec2D parsePoint(const std::string& text, const std::string& option) {
  const size_t comma = text.find(',');
  float x = 0, y = 0;
  // Only the first comma splits, so "1,2,3" leaves "2,3" for y, where strtof stops at the comma
  // and the point is refused.
  if (comma == std::string::npos || !parseFloat(text.substr(0, comma), x) || !parseFloat(text.substr(comma + 1), y))
    throw UsageError{option + " takes a point X,Y, not \"" + text + "\""};
  return Vec2D(x, y);
}

long parseWhole(const std::string& text, const std::string& option, long low, long high) {
  long value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // The pointer test refuses trailing text such as "12x", and ec reports digits too large for a
  // long.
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
  // The work happens in the condition: navigation is called again until it returns false.
  while (navigation(eye)) {
  }
}

std::string programKeys(const Arguments& args) {
  std::string keys = args.get("--keys", "");
  // Without a "q" find gives npos, the largest size_t, so min keeps the full length; "abqc" is cut
  // to "ab".
  keys.resize(std::min(keys.size(), keys.find('q')));
  return keys;
}

void writeTextFile(const std::string& path, const std::string& text, Overwrite overwrite) {
  const std::string error = writeWholeFile(path, text, overwrite);
  if (!error.empty()) throw ToolError{error};
}

bool printedHelp(const std::vector<std::string>& words, const char* help) {
  // Looks at the raw words, so help is found even among words parseArguments would refuse.
  for (const std::string& w : words)
    if (w == "--help" || w == "-h") {
      std::fputs(help, stdout);
      return true;
    }
  return false;
}

// JSON has no way to write NaN or infinity as a number.
std::string jsonNumber(float x) { return std::isfinite(x) ? shortestText(x) : "null"; }
