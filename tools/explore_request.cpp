/*
 * Turns the words of the explore command into one ExploreRequest, or throws a UsageError for a bad
 * value or for options that do not go together. The words are first sorted by option, then the
 * fields are filled in turn. A check that ties two options together stands after the fields it
 * reads are set, so moving an assignment below its check would test a value not yet filled in.
 */
#include "tools/explore_request.h"

#include "tools/tool.h"

ExploreRequest exploreRequest(const std::vector<std::string>& words) {
  const Arguments args = parseArguments(words,
                                        {"--eye", "--sweep", "--keys", "--snapshot", "--record", "--session",
                                         "--expect", "--gif", "--from", "--to", "--delay", "--svg"},
                                        {"--map-only", "--explain"});
  ExploreRequest request;
  request.start = args.has("--eye") ? parsePoint(args.get("--eye", ""), "--eye") : Vec2D(15, 55);
  // The sweep is where x presses take a fresh explorer: designed, sound, both.
  const std::string sweep = args.get("--sweep", "designed");
  if (sweep != "designed" && sweep != "sound" && sweep != "both")
    throw UsageError{"--sweep takes designed, sound or both, not \"" + sweep + "\""};
  // The chosen sweep becomes x presses put ahead of the user's own keys, so it is in force before
  // they are read: "both" with --keys 88 gives "xx88".
  request.keys = std::string(sweep == "designed" ? "" : sweep == "sound" ? "x" : "xx") + args.get("--keys", "");
  request.path = worldPath(args);
  request.snapshot = args.get("--snapshot", "");
  if (args.has("--snapshot") && request.snapshot.empty()) throw UsageError{"--snapshot needs a file name"};
  request.mapOnly = args.has("--map-only");
  if (request.mapOnly && !args.has("--snapshot")) throw UsageError{"--map-only is for --snapshot"};
  request.record = args.get("--record", "");
  request.session = args.get("--session", "");
  request.expect = args.get("--expect", "");
  if (!request.expect.empty() && request.session.empty()) throw UsageError{"--expect is for --session"};
  request.gif = args.get("--gif", "");
  request.svg = args.get("--svg", "");
  request.from = parseWhole(args.get("--from", "0"), "--from", 0, 1000000000);
  // -1 marks an absent --to. A given one is at least 0, so the two cannot be confused, and the
  // order check below skips the absent case.
  request.to = args.has("--to") ? parseWhole(args.get("--to", "0"), "--to", 0, 1000000000) : -1;
  request.delayMs = parseWhole(args.get("--delay", "200"), "--delay", 10, 10000);
  // Asks args and not the fields, since from and delayMs hold defaults even when the user gave
  // neither.
  if ((args.has("--from") || args.has("--to") || args.has("--delay")) && request.gif.empty())
    throw UsageError{"--from, --to and --delay are for --gif"};
  if (request.to >= 0 && request.to < request.from) throw UsageError{"--to is before --from"};
  request.explain = args.has("--explain");
  if (request.explain && request.gif.empty() && request.svg.empty())
    throw UsageError{"--explain is for --gif and --svg"};
  if (!request.session.empty() && !request.record.empty())
    throw UsageError{"--session replays without a window: it takes no --record"};
  return request;
}
