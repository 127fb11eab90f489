// explain: "which call" for one triangle, as the explorer answers it with
// the truth shown, in words or as JSON.
#include <cstdio>
#include <string>
#include <vector>

#include "explorer/record/provenance.h"
#include "tools/tool.h"
#include "view/draw.h"

namespace {

// Tells which calls of one sweep filled a triangle, or why none did. explainCommand checks the
// arguments, loads the world and records a single sweep as a SweptFrame; triangleProvenance makes
// the sentence from that frame and, for JSON, triangleTruth gives the facts from the same one. The
// helpers turn those facts into JSON, where the calls, counted from 0 in the code, are numbered
// from 1.
const char* const explainHelp =
    "usage: trimaze-tool explain [FILE] --eye X,Y --triangle N [--sweep S] [--json]\n"
    "\n"
    "Says which calls of the sweep from the eye at X,Y filled triangle N of FILE\n"
    "(default world.txt, - for standard input), in the words the explorer uses when\n"
    "it is asked with the truth shown. A triangle the eye sees but the sweep never\n"
    "fills is followed along the path the eye sees it by, from the eye's triangle,\n"
    "to the call where the sweep leaves that path, and why it did; a triangle the\n"
    "eye cannot see is hidden, and the wall in front of it is named. Calls are\n"
    "numbered from 1, as the explorer's steps are (trace's calls[k] is call k + 1).\n"
    "\n"
    "  --eye X,Y       the eye (a negative X needs --eye=X,Y)\n"
    "  --triangle N    the triangle, from 0\n"
    "  --sweep S       the sweep: designed (the default) or sound\n"
    "  --json          print {\"format\": \"trimaze-explain 1\", \"triangle\": N, \"seen\": true|false,\n"
    "                  \"filled_by\": [call, ...], \"broke_at\": call|null,\n"
    "                  \"hidden_by\": [vertex, vertex]|null, \"why\": \"...\"}\n"
    "\n"
    "exit status: 0 explained, 1 a file that cannot be used, 2 wrong usage\n";

// The options, in one place.
const std::vector<std::string> withValue{"--eye", "--triangle", "--sweep"};
const std::vector<std::string> flags{"--json"};

std::string jsonText(const std::string& text) {
  std::string quoted = "\"";
  // Unsigned matters here: as a signed char, a UTF-8 byte such as 0xC3 would be negative, pass the
  // test for less than 0x20 and be escaped wrongly.
  for (const unsigned char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\', quoted += static_cast<char>(c);
    } else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      quoted += escaped;
    } else {
      quoted += static_cast<char>(c);
    }
  }
  return quoted + "\"";
}

// Shifts each call by one: 0 and 4 give [1, 5], and no calls at all give [].
std::string callList(const std::vector<int>& calls) {
  std::string list;
  for (const int c : calls) list += (list.empty() ? "" : ", ") + std::to_string(c + 1);
  return "[" + list + "]";
}

// A negative brokeAt or hiddenBy[0] means there is none and becomes null. Only calls are shifted:
// brokeAt 6 prints as 7, while the triangle and the wall's vertices keep their numbers from 0.
std::string json(int triangle, const TriangleTruth& told, const std::string& why) {
  return "{\"format\": \"trimaze-explain 1\", \"triangle\": " + std::to_string(triangle) +
         ", \"seen\": " + (told.seen ? "true" : "false") + ", \"filled_by\": " + callList(told.filledBy) +
         ", \"broke_at\": " + (told.brokeAt < 0 ? "null" : std::to_string(told.brokeAt + 1)) + ", \"hidden_by\": " +
         (told.hiddenBy[0] < 0
              ? std::string("null")
              : "[" + std::to_string(told.hiddenBy[0]) + ", " + std::to_string(told.hiddenBy[1]) + "]") +
         ", \"why\": " + jsonText(why) + "}";
}

} // namespace

int explainCommand(const std::vector<std::string>& words) {
  if (printedHelp(words, explainHelp)) return 0;
  const Arguments args = parseArguments(words, withValue, flags);
  if (!args.has("--eye")) throw UsageError{"--eye X,Y is needed: the eye to explain from"};
  if (!args.has("--triangle")) throw UsageError{"--triangle N is needed: the triangle to explain"};
  const Vec2D at = parsePoint(args.get("--eye", ""), "--eye");
  // The world is not loaded yet, so the number is first held below triangleNo; the check against
  // tCount after loading holds it to this world's triangles.
  const long asked = parseWhole(args.get("--triangle", ""), "--triangle", 0, triangleNo - 1);
  const SweepView view = sweepOption(args) == SweepKind::sound ? SweepView::sound : SweepView::designed;
  const std::string path = worldPath(args);
  loadWorldFile(path);
  // Numbers start at 0, so in a world of 10 triangles 9 is the last one taken and 10 is refused.
  if (asked >= tCount)
    throw UsageError{"--triangle takes a triangle of " + shownName(path) + ", from 0 to " + std::to_string(tCount - 1) +
                     ", not " + std::to_string(asked)};
  graphicsMode();
  const int triangle = static_cast<int>(asked);
  const SweptFrame frame = sweepFrame(view, at);
  // Made for both kinds of output, as the JSON carries the same sentence under "why".
  const std::string why = triangleProvenance(frame, {triangle}, true).said;
  if (args.has("--json"))
    std::printf("%s\n", json(triangle, triangleTruth(frame, triangle), why).c_str());
  else
    std::printf("%s\n", why.c_str());
  return 0;
}
