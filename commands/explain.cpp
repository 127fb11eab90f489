// explain: "which call" for one triangle, as the explorer answers it with
// the truth shown, in words or as JSON.
#include <cstdio>
#include <string>
#include <vector>

#include "explorer/record/provenance.h"
#include "tool_words/tool.h"
#include "view/draw.h"

namespace {

// --eye and --triangle are required, so the empty defaults that explainCommand passes to get are
// not expected to reach the parsers.
const Option explainOptions[] = {
    {.name = "--eye", .value = "X,Y", .help = "the eye", .required = true},
    {.name = "--triangle", .value = "N", .help = "the triangle, from 0", .required = true},
    programSweepOption,
    {.name = "--json",
     .help = "print {\"format\": \"trimaze-explain 1\", \"triangle\": N, \"seen\": true|false, \"filled_by\": [call, "
             "...], \"broke_at\": call|null, \"hidden_by\": [vertex, vertex]|null, \"why\": \"...\"}"},
};

// Calls are stored from 0 and shown from 1, so calls 0 and 4 print as [1, 5]. An empty list, a
// triangle no call filled, prints as [].
std::string callList(const std::vector<int>& calls) {
  std::string list;
  for (const int c : calls) list += (list.empty() ? "" : ", ") + std::to_string(c + 1);
  return "[" + list + "]";
}

// Negative values stand for "none" and become null: brokeAt for a call, the first of hiddenBy for
// the pair. Only calls are shifted by 1; the triangle and the vertices keep their numbers from 0.
std::string json(int triangle, const TriangleTruth& told, const std::string& why) {
  return "{" + jsonFormat("explain", 1) + ", \"triangle\": " + std::to_string(triangle) +
         ", \"seen\": " + (told.seen ? "true" : "false") + ", \"filled_by\": " + callList(told.filledBy) +
         ", \"broke_at\": " + (told.brokeAt < 0 ? "null" : std::to_string(told.brokeAt + 1)) + ", \"hidden_by\": " +
         (told.hiddenBy[0] < 0
              ? std::string("null")
              : "[" + std::to_string(told.hiddenBy[0]) + ", " + std::to_string(told.hiddenBy[1]) + "]") +
         ", \"why\": " + jsonString(why) + "}";
}

} // namespace

const Command explainCommandLine = {
    .name = "trimaze-tool explain",
    .summary = "say which call filled a triangle, or where the sweep lost it",
    .operands = "[FILE]",
    .options = explainOptions,
    .conflicts = {},
    .about = "Says which calls of the sweep from the eye at X,Y filled triangle N of FILE\n"
             "(default world.txt, - for standard input), in the words the explorer uses when\n"
             "it is asked with the truth shown. A triangle the eye sees but the sweep never\n"
             "fills is followed along the path the eye sees it by, from the eye's triangle,\n"
             "to the call where the sweep leaves that path, and why it did; a triangle the\n"
             "eye cannot see is hidden, and the wall in front of it is named. Calls are\n"
             "numbered from 1, as the explorer's steps are (trace's calls[k] is call k + 1).\n",
    .epilogue = "exit status: 0 explained, 1 a file that cannot be used, 2 wrong usage\n",
};

int explainCommand(const Arguments& args) {
  const Vec2D at = parsePoint(args.get("--eye", ""), "--eye");
  // The first of two limits: before the file is read only the program's own maximum is known. It
  // also keeps the number small enough for the later cast to int.
  const long asked = parseWhole(args.get("--triangle", ""), "--triangle", 0, triangleNo - 1);
  const SweepView view = sweepOption(args) == SweepKind::sound ? SweepView::sound : SweepView::designed;
  const std::string path = worldPath(args);
  loadWorldFile(path);
  // The second limit needs tCount, so it can only follow the load. In a world of 10 triangles, 9
  // is accepted and 10 is refused, as wrong usage and not as a bad file.
  if (asked >= tCount)
    throw UsageError{"--triangle takes a triangle of " + shownName(path) + ", from 0 to " + std::to_string(tCount - 1) +
                     ", not " + std::to_string(asked)};
  graphicsMode();
  const int triangle = static_cast<int>(asked);
  // One swept frame serves both the sentence and the JSON fields, so the two describe the same
  // sweep from the same eye.
  const SweptFrame frame = sweepFrame(view, at);
  // The sentence is made once for both outputs: the plain one prints it alone, the JSON one
  // carries it under "why".
  const std::string why = triangleProvenance(frame, {triangle}, true).said;
  // Only the JSON needs the separate facts from triangleTruth.
  if (args.has("--json"))
    std::printf("%s\n", json(triangle, triangleTruth(frame, triangle), why).c_str());
  else
    std::printf("%s\n", why.c_str());
  return 0;
}
