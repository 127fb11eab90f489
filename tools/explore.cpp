// explore: the sweep of any eye, call by call, against the truth, in a window.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

#include "explorer/drive/recording.h"
#include "explorer/share/snapshot.h"
#include "explorer/share/svg_frame.h"
#include "files/bounded_read.h"
#include "files/interrupt.h"
#include "files/progress.h"
#include "formats/gif.h"
#include "formats/png.h"
#include "generated/version.h"
#include "platform/graphics.h"
#include "tools/explore_request.h"
#include "tools/tool.h"
#include "view/draw.h"

namespace {

// Runs the explorer: in a window, which is a separate program, or without one to replay a session,
// write a GIF or an SVG, or write a snapshot. exploreCommand turns the words into an
// ExploreRequest and picks the mode in a fixed order: a session first, then the pictures, then the
// window when no snapshot is asked for, and last the snapshot. The modes without a window load the
// world before they set up the canvas, and do so before they build an explorer's view. Failures in
// the helpers leave as a ToolError.
const char* const exploreHelp =
    "usage: trimaze-tool explore [FILE] [--eye X,Y] [--sweep S] [--keys KEYS]\n"
    "                            [--snapshot OUT.png [--map-only]] [--record FILE]\n"
    "                            [--session FILE [--expect FILE]]\n"
    "                            [--gif OUT.gif [--from K] [--to L] [--delay MS]] [--svg OUT.svg]\n"
    "\n"
    "Opens a window on FILE (default world.txt, - for standard input) showing the\n"
    "frame trimaze draws, with the eye anywhere and the sweep taken apart:\n"
    "  drag with the left button   the eye follows the mouse\n"
    "  8 2 4 6, arrows             move the eye by 2; Home puts it back at the start\n"
    "  space, + -                  play the calls one by one, or pause; faster, slower\n"
    "  n ] / b [                   one call forward / back\n"
    "  s / e End / f               to the start / to the end / the whole frame\n"
    "  m                           the next call where the sweep loses a triangle\n"
    "  the timeline (bottom)       click or drag: that call\n"
    "  t                           the truth: the region the eye sees, missed and\n"
    "                              over-filled triangles, columns it cannot see\n"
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
    "truth, and a legend of every colour.\n"
    "\n"
    "  --eye X,Y    start the eye at X,Y instead of 15,55 (a negative X needs --eye=X,Y)\n"
    "  --sweep S    start with the designed sweep (the default), the sound one, or both\n"
    "  --keys KEYS  press these keys first (s n b e t ... as above; q ends there)\n"
    "  --snapshot OUT.png\n"
    "               write the picture the window would show (map, layers, panorama,\n"
    "               timeline and panel, its text in a small built-in font) as an RGB\n"
    "               PNG instead of opening a window\n"
    "  --map-only   with --snapshot, the map alone (640 x 480, as render writes frames)\n"
    "  --record FILE\n"
    "               write the window's session to FILE: the start, then every event, up\n"
    "               to 20000 of them; a recording that fails is said in the window, and\n"
    "               the window then ends with status 1, FILE as it was\n"
    "  --session FILE\n"
    "               replay a recorded session without a window, a line a step with a\n"
    "               digest of what it shows (with --snapshot, the picture it ends on); a\n"
    "               session holds at most 20000 events in 1 MB, a few minutes' replay,\n"
    "               shown on a terminal by a progress line; Ctrl+C stops it, writing\n"
    "               nothing\n"
    "  --gif OUT.gif\n"
    "               write the steps of the sweep as an animated GIF instead of opening a\n"
    "               window: the frame as trimaze draws it after each call, each encoded\n"
    "               as it is drawn, so memory stays that of a few frames\n"
    "  --from K     the GIF's first step (default 0, before the first call)\n"
    "  --to L       its last step (default the last call)\n"
    "  --delay MS   how long it shows each step, 10 to 10000 (default 200)\n"
    "  --svg OUT.svg\n"
    "               write the map as an SVG picture instead: the frame as the steps\n"
    "               leave it, with the truth when the keys show it\n"
    "  --expect FILE\n"
    "               with --session, set the replay against what an earlier one printed:\n"
    "               the first step that differs, or that none does\n"
    "\n"
    "The window's text is in DejaVu Sans Mono; TRIMAZE_FONT names another font file.\n";

// The window is a program of its own, so that the commands that open none
// load no SDL at all: beside this one in the build tree, where the install
// puts it otherwise.
std::string windowProgram() {
  char self[4096];
  // readlink adds no closing null, so the string below is built from the length it returns. On
  // failure n is -1 and the installed path is used.
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n > 0) {
    const std::string here(self, static_cast<size_t>(n));
    // The slash is kept and only the last part replaced: /a/build/trimaze-tool gives
    // /a/build/trimaze-explore.
    std::string beside = here.substr(0, here.rfind('/') + 1) + "trimaze-explore";
    if (access(beside.c_str(), X_OK) == 0) return beside;
  }
  // Not tested here as the one beside was; if it cannot be run, execv in exploreCommand fails and
  // the message names this path.
  return TRIMAZE_EXPLORER_PROGRAM;
}

// writeRgbPng reports failure as a text, empty on success; this turns it into the exception the
// command ends with.
void writeSnapshot(const std::string& path, const Image& image) {
  const std::string failed = writeRgbPng(path.c_str(), image.pixels.data(), image.width, image.height);
  if (!failed.empty()) throw ToolError{failed};
}

// what says in words which kind of file is wanted. The text is returned only when readTextFile had
// no complaint, so callers need no check of their own.
std::string fileText(const std::string& path, const char* what) {
  std::string text;
  const std::string unread = readTextFile(path, what, text);
  if (!unread.empty()) throw ToolError{unread};
  return text;
}

// The digests an earlier replay printed: the last word of each line.
std::vector<std::string> expectedDigests(const std::string& path) {
  // Reads back the lines replay prints: "step 3: key s: ab12" gives "ab12". The event may hold
  // spaces itself, so the cut is at the last one. A line without a space is skipped, and entry k
  // stands for step k only if every step has kept its line.
  std::istringstream lines(fileText(path, "a replay's digests"));
  std::vector<std::string> digests;
  for (std::string line; std::getline(lines, line);)
    if (const size_t space = line.rfind(' '); space != std::string::npos) digests.push_back(line.substr(space + 1));
  return digests;
}

// The session's steps, with a progress line on a terminal; Ctrl+C stops
// them between two steps, and nothing is printed or written then.
std::vector<StepDigest> replaySteps(const std::string& world, const Session& session, Explorer& last) {
  // Must outlive the replay, so that Ctrl+C is seen by stopAsked between steps, in the callback
  // and in the check after it.
  StopBetweenSteps stopCleanly;
  ProgressLine progress("replay", "steps");
  // Returning false from the callback asks replaySession to stop; last receives the explorer for
  // the snapshot.
  std::vector<StepDigest> steps = replaySession(world, session, &last, [&progress](std::size_t done, std::size_t all) {
    progress.show(done, all);
    return !stopAsked();
  });
  // Asked again because a replay cut short also returns a list, which must not pass for a finished
  // one. The total is one more than the events, as the start is a step too: 10 events make 11
  // steps.
  if (stopAsked())
    throw ToolError{"the replay stopped at step " + std::to_string(steps.size()) + " of " +
                    std::to_string(session.events.size() + 1) + "; nothing written"};
  return steps;
}

// Replays a session: a line a step, or, against what an earlier replay
// printed, the first step that differs (status 1) or that none does.
int replay(const ExploreRequest& request) {
  Session session;
  const std::string unread = readSession(fileText(request.session, "a session file"), session);
  if (!unread.empty()) throw ToolError{printableName(request.session) + ": " + unread};
  // Read before the replay, so that an expected file that cannot be read ends the command before
  // the long work. Without --expect the list is empty and not used for comparing.
  const std::vector<std::string> expected =
      request.expect.empty() ? std::vector<std::string>{} : expectedDigests(request.expect);
  loadWorldFile(request.path);
  graphicsMode(); // the program's canvas, drawn into off screen
  Explorer last;
  const std::vector<StepDigest> steps = replaySteps(shownName(request.path), session, last);
  // Written before the digests are compared, so the picture is there to look at even when the
  // replay differs.
  if (!request.snapshot.empty())
    writeSnapshot(request.snapshot, snapshotOf(last, request.mapOnly ? SnapshotParts::map : SnapshotParts::window));
  // Printing waits until every step is done, which is how a replay stopped by Ctrl+C prints no
  // steps.
  if (request.expect.empty()) {
    for (size_t k = 0; k < steps.size(); k++)
      std::printf("step %zu: %s: %s\n", k, steps[k].event.c_str(), steps[k].digest.c_str());
    return 0;
  }
  // Runs to the end of the longer list, so a missing or an extra step counts as a difference. With
  // 5 steps against 7 expected and the first 5 alike, it stops at k = 5 and says the session ends
  // before it.
  for (size_t k = 0; k < steps.size() || k < expected.size(); k++) {
    if (k < steps.size() && k < expected.size() && steps[k].digest == expected[k]) continue;
    // Tested first because steps[k] does not exist here; the other branch may read it, and says
    // "no step" when it is the expected list that has run out.
    if (k >= steps.size())
      std::printf("step %zu: expected, but the session ends before it\n", k);
    else
      std::printf("step %zu (%s) differs: %s, expected %s\n", k, steps[k].event.c_str(), steps[k].digest.c_str(),
                  k < expected.size() ? expected[k].c_str() : "no step");
    return 1;
  }
  std::printf("all %zu steps as expected\n", steps.size());
  return 0;
}

// The steps as an animation, and the map as shapes, for the view the keys
// leave.
int writePictures(const ExploreRequest& request) {
  loadWorldFile(request.path);
  graphicsMode(); // the program's canvas, drawn into off screen
  Explorer explorer = startExplorer(shownName(request.path), request.start);
  // The keys act before either picture is made, so both show the view the keys leave, including
  // its sweep and its eye.
  pressKeys(explorer, request.keys);
  // The two pictures are independent: with --svg and --gif both are written, the SVG first, and
  // with --svg alone the next line ends the work.
  if (!request.svg.empty()) writeTextFile(request.svg, explorerSvg(explorer));
  if (request.gif.empty()) return 0;
  const long calls = static_cast<long>(explorer.frame.record.calls.size());
  // A negative to stands for the last call. Both ends are held to the number of calls: with 40
  // calls, --to 100 ends at step 40 and --from 50 starts there.
  const long last = request.to < 0 ? calls : std::min(request.to, calls);
  GifFile gif(request.gif, screenWidth, screenHeight, static_cast<int>(request.delayMs));
  // Each frame goes to the encoder as soon as it is drawn, so the animation is never held whole in
  // memory. add's result goes back to drawStepFrames, while the error text is asked for once, from
  // finish.
  drawStepFrames(explorer.frame.record, static_cast<int>(std::min(request.from, calls)), static_cast<int>(last), 1,
                 [&gif](const std::uint8_t* frame) { return gif.add(frame); });
  const std::string error = gif.finish();
  if (!error.empty()) throw ToolError{error};
  return 0;
}

} // namespace

int exploreCommand(const std::vector<std::string>& words) {
  if (printedHelp(words, exploreHelp)) return 0;
  // Parsed even when the window program will get the same words, so wrong usage is told here
  // before another program is started.
  const ExploreRequest request = exploreRequest(words);
  if (!request.session.empty()) return replay(request);
  if (!request.gif.empty() || !request.svg.empty()) return writePictures(request);
  // The world is not loaded on this path; the window program receives the words unchanged and has
  // to read the file itself.
  if (request.snapshot.empty()) {
    const std::string program = windowProgram();
    // execv wants the program's name first, then the words, then a null pointer. Its parameter
    // type has no const for the characters, hence the casts; program and words both outlive the
    // call, so the pointers stay valid.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    // execv replaces the process without flushing stdio, so text still in the buffer would be
    // lost.
    std::fflush(stdout);
    // Returns only on failure, so the throw below needs no test, and errno tells why.
    execv(program.c_str(), argv.data());
    throw ToolError{"cannot start the explorer's window " + program + ": " + std::strerror(errno)};
  }
  // Only a snapshot without a session, GIF or SVG gets here; with a session, replay writes the
  // snapshot from the state the session ends in.
  loadWorldFile(request.path);
  graphicsMode(); // the program's canvas, drawn into off screen
  writeSnapshot(request.snapshot, explorerSnapshot(shownName(request.path), request.start, request.keys,
                                                   request.mapOnly ? SnapshotParts::map : SnapshotParts::window));
  return 0;
}
