/*
 * Turns the words of the explore command into a checked request, and loads the world it names. Two
 * command tables share their window options and help: the full one for the tool, and a smaller one
 * for the window program. exploreRequest reads arguments parsed against either table and throws
 * before any world is read or output written. When a window is wanted, windowWords passes on the
 * original option values, which the window program reads through exploreRequest again.
 * loadExploredWorld then fills the global world and links it.
 */
#include "tool_words/explore_request.h"

#include "files/stamp.h"
#include "mesh_io/obj_file.h"
#include "tool_words/tool.h"
#include "world/topology.h"

namespace {

// The options of a window; the window program takes these alone.
constexpr Option windowSweepOption{.name = "--sweep",
                                   .value = "S",
                                   .help = "start with the designed sweep (the default), the sound one, or both",
                                   .kind = ValueKind::choice,
                                   .choices = "designed sound both"};
// Not cut at a q here: exploreRequest passes the text on whole, after the presses that choose the
// sweep.
constexpr Option windowKeysOption{
    .name = "--keys", .value = "KEYS", .help = "press these keys first (s n b e t ... as above; q ends there)"};
constexpr Option recordOption{.name = "--record",
                              .value = "FILE",
                              .help = "write the window's session to FILE: the start, then every event, up to 20000 "
                                      "of them; a recording that fails is said in the window, and the window then "
                                      "ends with status 1, FILE as it was",
                              .kind = ValueKind::file};

// windowWords walks this table, so an option added here is also forwarded to the window program,
// in this order and not the user's. It must stand in exploreOptions too, as the tool reads its
// words against that table first.
const Option windowOptions[] = {startEyeOption, windowSweepOption, windowKeysOption, recordOption};

// Rules that tie an option to one other are declared here with needs, and pairs that exclude each
// other in exploreConflicts; exploreRequest does not repeat them. It checks what a table entry
// does not express: number ranges, the order of --from and --to, and --explain, which is content
// with either of two options.
const Option exploreOptions[] = {
    startEyeOption,
    windowSweepOption,
    windowKeysOption,
    recordOption,
    {.name = "--snapshot",
     .value = "OUT.png",
     .help = "write the picture the window would show (map, layers, panorama, timeline and panel, its text in a "
             "small built-in font) as an RGB PNG instead of opening a window",
     .kind = ValueKind::file},
    {.name = "--map-only",
     .help = "with --snapshot, the map alone (640 x 480, as render writes frames)",
     .needs = "--snapshot"},
    {.name = "--session",
     .value = "FILE",
     .help = "replay a recorded session without a window, a line a step with a digest of what it shows (with "
             "--snapshot, the picture it ends on); a session holds at most 20000 events in 1 MB, a few minutes' "
             "replay, shown on a terminal by a progress line; Ctrl+C stops it, writing nothing",
     .kind = ValueKind::file},
    {.name = "--expect",
     .value = "FILE",
     .help = "set the replay against what an earlier one printed: the first step that differs, or that none does",
     .needs = "--session",
     .kind = ValueKind::file},
    {.name = "--gif",
     .value = "OUT.gif",
     .help = "write the steps of the sweep as an animated GIF instead of opening a window: the frame as trimaze "
             "draws it after each call, each encoded as it is drawn, so memory stays that of a few frames",
     .kind = ValueKind::file},
    {.name = "--from",
     .value = "K",
     .help = "the GIF's first step (default 0, before the first call)",
     .needs = "--gif"},
    {.name = "--to", .value = "L", .help = "its last step (default the last call)", .needs = "--gif"},
    {.name = "--delay",
     .value = "MS",
     .help = "how long it shows each step, 10 to 10000 (default 200)",
     .needs = "--gif"},
    {.name = "--svg",
     .value = "OUT.svg",
     .help = "write the map as an SVG picture instead: the frame as the steps leave it, with the truth when the "
             "keys show it",
     .kind = ValueKind::file},
    {.name = "--explain",
     .help = "with --gif and --svg, what the window shows instead of the bare frame: the map as zoomed, the current "
             "call's edge and wedge, the layers the keys show (t: the truth), the panorama, and a caption of the step "
             "and the figures"},
};

// A replay takes its start from the session, and only a window records.
const Conflict exploreConflicts[] = {
    {"--session", "--eye"}, {"--session", "--keys"}, {"--session", "--sweep"},   {"--session", "--record"},
    {"--session", "--gif"}, {"--session", "--svg"},  {"--record", "--snapshot"}, {"--record", "--gif"},
    {"--record", "--svg"},  {"--snapshot", "--gif"}, {"--snapshot", "--svg"},
};

// Shown by both commands. The start (15, 55) and the order designed, sound, both under x are
// repeated in exploreRequest, so a change to either belongs in both places.
const char* const keysHelp = "Opens a window on FILE (default world.txt, - for standard input; FILE.obj, an\n"
                             "OBJ floor, is imported as import makes it) showing the frame trimaze draws,\n"
                             "with the eye anywhere (by default (15, 55), or the largest triangle's centroid\n"
                             "when that lies in no triangle) and the sweep taken apart:\n"
                             "  drag with the left button   the eye follows the mouse\n"
                             "  8 2 4 6, arrows             move the eye by 2; Home puts it back at the start\n"
                             "  the wheel; drag in empty    zoom the map about the pointer; move it once zoomed;\n"
                             "  space; 0                    fit the whole world again (a world the start lies\n"
                             "                              outside opens fitted)\n"
                             "  space, + -                  play the calls one by one, or pause; faster, slower\n"
                             "  n ] / b [                   one call forward / back\n"
                             "  s / e End / f               to the start / to the end / the whole frame\n"
                             "  m                           the next call where the sweep loses a triangle\n"
                             "  the timeline (bottom)       click or drag: that call\n"
                             "  t                           the truth: the region the eye sees, missed and\n"
                             "                              over-filled triangles, columns it cannot see,\n"
                             "                              walls it sees that got no column (teal)\n"
                             "  x                           the sweep: designed, sound, or both (differences\n"
                             "                              hatched: violet only sound, tan only designed)\n"
                             "  v                           edit: drag a vertex, click an edge to wall or open it;\n"
                             "                              a then a click adds a vertex, d deletes what is clicked\n"
                             "  u r, Ctrl+Z Ctrl+Shift+Z    undo / redo an edit\n"
                             "  l                           the legend beside the map, on or off\n"
                             "  p, then a click             which call drew what is there; the steps go to it\n"
                             "  c                           the calls as a tree: arcs on the map, a list beside\n"
                             "  w                           save the world: w twice writes over FILE (thrice when\n"
                             "                              it changed since it was read), its notes after the\n"
                             "                              world kept; read from standard input, a new\n"
                             "                              world-edited.txt\n"
                             "  h ? F1                      the keys and what the figures mean;   q Escape: quit\n"
                             "Below the map a panorama shows each wall sample at its angle around the eye, as\n"
                             "tall as it is near; beside it the panel says what the current call does in\n"
                             "plain words, gives the eye, the calls and columns and the counts against the\n"
                             "truth, and a legend of every colour.\n";

const char* const fontNote = "The window's text is in DejaVu Sans Mono; TRIMAZE_FONT names another font file.\n";

// How many of the paths are "-": standard input, or output, serves one.
int dashes(std::initializer_list<std::string> paths) {
  int n = 0;
  // The comparison counts as 0 or 1. Options not given arrive as empty strings and add nothing:
  // {"-", "", "-"} gives 2.
  for (const std::string& p : paths) n += p == "-";
  return n;
}

} // namespace

// The header's extern declaration gives this constant external linkage; a const at namespace scope
// would otherwise be visible in this source alone.
const Command exploreCommandLine = {
    .name = "trimaze-tool explore",
    .summary = "watch the sweep call by call in a window, against the truth",
    .operands = "[FILE]",
    .options = exploreOptions,
    .conflicts = exploreConflicts,
    .about = keysHelp,
    .epilogue = fontNote,
};

// The conflicts are empty because each pair in exploreConflicts names at least one option that
// this table does not take.
const Command exploreWindowCommandLine = {
    .name = "trimaze-explore",
    .summary = "the explorer's window, which trimaze-tool explore starts",
    .operands = "[FILE]",
    .options = windowOptions,
    .conflicts = {},
    .about = keysHelp,
    .epilogue = fontNote,
};

// Values are checked as they are read, and the rules between them after that. A failure throws
// UsageError, so the caller never gets a half-filled request.
ExploreRequest exploreRequest(const Arguments& args) {
  ExploreRequest request;
  request.start = args.has("--eye") ? parsePoint(args.get("--eye", ""), "--eye") : Vec2D(15, 55);
  // The sweep is where x presses take a fresh explorer: designed, sound, both.
  const std::string sweep = args.get("--sweep", "designed");
  // Other names must be stopped here, since the choice of key presses below treats whatever is
  // neither designed nor sound as both.
  if (sweep != "designed" && sweep != "sound" && sweep != "both")
    throw UsageError{"--sweep takes designed, sound or both, not \"" + sweep + "\""};
  // The x presses come before the user's keys, so those act on the chosen sweep: --sweep sound
  // --keys nb becomes "xnb", and both gives "xxnb". A further x in --keys moves on from there.
  request.keys = std::string(sweep == "designed" ? "" : sweep == "sound" ? "x" : "xx") + args.get("--keys", "");
  request.path = worldPath(args);
  request.snapshot = args.get("--snapshot", "");
  // An empty snapshot name in the request means a window, so a name given but empty has to be
  // refused, or it would open one.
  if (args.has("--snapshot") && request.snapshot.empty()) throw UsageError{"--snapshot needs a file name"};
  request.mapOnly = args.has("--map-only");
  request.record = args.get("--record", "");
  request.session = args.get("--session", "");
  request.expect = args.get("--expect", "");
  request.gif = args.get("--gif", "");
  request.svg = args.get("--svg", "");
  // How many calls the sweep has is not known before the world is read, so this bound only keeps
  // the number sensible; it fits a 32-bit long.
  request.from = parseWhole(args.get("--from", "0"), "--from", 0, 1000000000);
  // -1 stands for the last call. It cannot be typed, because parseWhole takes nothing below 0
  // here.
  request.to = args.has("--to") ? parseWhole(args.get("--to", "0"), "--to", 0, 1000000000) : -1;
  request.delayMs = parseWhole(args.get("--delay", "200"), "--delay", 10, 10000);
  // Without the first test, --from 8 with no --to would be refused, as -1 is less than 8. Equal
  // values pass and ask for a single step.
  if (request.to >= 0 && request.to < request.from) throw UsageError{"--to is before --from"};
  // Standard input can be consumed once, so a world read from it leaves nothing for a session or
  // an expected replay: explore - --session - counts 2 and is refused.
  if (dashes({request.path, request.session, request.expect}) > 1)
    throw UsageError{"standard input (-) can be read for one file only"};
  // A replay prints its steps on standard output.
  if (dashes({request.session.empty() ? "" : "-", request.snapshot, request.gif, request.svg, request.record}) > 1)
    throw UsageError{"standard output (-) can take one output only"};
  request.explain = args.has("--explain");
  if (request.explain && request.gif.empty() && request.svg.empty())
    throw UsageError{"--explain is for --gif and --svg"};
  return request;
}

// Builds from args, not from a finished request: request.keys already holds the x presses for the
// sweep, and the window program adds them itself from --sweep. With --eye 20,60 and --keys nn the
// words are --eye=20,60 --keys=nn -- world.txt.
std::vector<std::string> windowWords(const Arguments& args) {
  std::vector<std::string> words;
  // Name and value go as one word, so a value that is empty or starts with a dash stays with its
  // option. This form relies on each window option taking a value.
  for (const Option& o : windowOptions)
    if (args.has(o.name)) words.push_back(std::string(o.name) + "=" + args.get(o.name, ""));
  // Ends the options, so a path that begins with a dash is still read as the operand.
  words.emplace_back("--");
  // Written even when the user gave no file, so the default is settled here.
  words.push_back(worldPath(args));
  return words;
}

std::string loadExploredWorld(const std::string& path, WorldLines* asRead) {
  noteInput(path); // nothing this command writes goes over it
  // An empty text means success; otherwise it is the whole message, thrown before a world that
  // failed to read can be linked.
  const std::string refusal =
      readWorldOrFloor(path, path == "-" ? "<stdin>" : path, asRead); // as loadWorldFile names it
  if (!refusal.empty()) throw ToolError{refusal};
  // The links come first: correctWalls settles a shared edge by its lower-numbered triangle and
  // makes an edge without a neighbour a wall.
  computeNeighbors();
  correctWalls();
  return openedName(path, shownName(path));
}
