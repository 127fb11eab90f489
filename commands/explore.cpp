// explore: the sweep of any eye, call by call, against the truth, in a window.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>

#include "explorer/drive/recording.h"
#include "explorer/share/explained.h"
#include "explorer/share/snapshot.h"
#include "explorer/share/svg_frame.h"
#include "files/bounded_read.h"
#include "files/interrupt.h"
#include "files/progress.h"
#include "formats/gif.h"
#include "formats/png.h"
#include "generated/version.h"
#include "platform/graphics.h"
#include "tool_words/explore_request.h"
#include "tool_words/tool.h"
#include "view/draw.h"

namespace {

// The window is a program of its own, so that the commands that open none
// load no SDL at all: beside this one in the build tree, where the install
// puts it otherwise.
std::string windowProgram() {
  char self[4096];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n > 0) {
    const std::string here(self, static_cast<size_t>(n));
    std::string beside = here.substr(0, here.rfind('/') + 1) + "trimaze-explore";
    if (access(beside.c_str(), X_OK) == 0) return beside;
  }
  return TRIMAZE_EXPLORER_PROGRAM;
}

void writeSnapshot(const std::string& path, const Image& image) {
  const std::string failed = writeRgbPng(path.c_str(), image.pixels.data(), image.width, image.height);
  if (!failed.empty()) throw ToolError{failed};
}

// A file read whole within the limits of a world file, or standard input for "-".
std::string fileText(const std::string& path, const char* what) {
  std::string text;
  const std::string unread = readTextFile(path, what, text);
  if (!unread.empty()) throw ToolError{unread};
  return text;
}

// The digests an earlier replay printed: the last word of each line.
std::vector<std::string> expectedDigests(const std::string& path) {
  std::istringstream lines(fileText(path, "a replay's digests"));
  std::vector<std::string> digests;
  for (std::string line; std::getline(lines, line);)
    if (const size_t space = line.rfind(' '); space != std::string::npos) digests.push_back(line.substr(space + 1));
  return digests;
}

// The session's steps, with a progress line on a terminal; Ctrl+C stops
// them between two steps, and nothing is printed or written then.
std::vector<StepDigest> replaySteps(const std::string& world, const Session& session, Explorer& last) {
  StopBetweenSteps stopCleanly;
  ProgressLine progress("replay", "steps");
  std::vector<StepDigest> steps = replaySession(world, session, &last, [&progress](std::size_t done, std::size_t all) {
    progress.show(done, all);
    return !stopAsked();
  });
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
  const std::vector<std::string> expected =
      request.expect.empty() ? std::vector<std::string>{} : expectedDigests(request.expect);
  const std::string name = loadExploredWorld(request.path);
  graphicsMode(); // the program's canvas, drawn into off screen
  Explorer last;
  const std::vector<StepDigest> steps = replaySteps(name, session, last);
  if (!request.snapshot.empty())
    writeSnapshot(request.snapshot, snapshotOf(last, request.mapOnly ? SnapshotParts::map : SnapshotParts::window));
  if (request.expect.empty()) {
    for (size_t k = 0; k < steps.size(); k++)
      std::printf("step %zu: %s: %s\n", k, steps[k].event.c_str(), steps[k].digest.c_str());
    return 0;
  }
  for (size_t k = 0; k < steps.size() || k < expected.size(); k++) {
    if (k < steps.size() && k < expected.size() && steps[k].digest == expected[k]) continue;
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
  const std::string name = loadExploredWorld(request.path);
  graphicsMode(); // the program's canvas, drawn into off screen
  Explorer explorer = startExplorer(name, request.start);
  pressKeys(explorer, request.keys);
  if (!request.svg.empty()) writeTextFile(request.svg, explorerSvg(explorer, request.explain));
  if (request.gif.empty()) return 0;
  const long calls = static_cast<long>(explorer.frame.record.calls.size());
  const int last = static_cast<int>(request.to < 0 ? calls : std::min(request.to, calls));
  const int first = static_cast<int>(std::min(request.from, calls));
  if (request.explain) {
    const ExplainedSteps steps = explainedSteps(explorer, first, last);
    GifFile gif(request.gif, mapWidth, explainedHeight, static_cast<int>(request.delayMs), Overwrite::allowed,
                steps.colours);
    for (const GifFrame& frame : steps.frames)
      if (!gif.add(frame.data())) break;
    if (const std::string error = gif.finish(); !error.empty()) throw ToolError{error};
    return 0;
  }
  // Each step is encoded as it is drawn: memory stays that of a few frames.
  GifFile gif(request.gif, screenWidth, screenHeight, static_cast<int>(request.delayMs));
  ProgressLine progress("explore", "steps");
  size_t done = 0;
  const size_t steps = static_cast<size_t>(last) - static_cast<size_t>(first) + 1;
  drawStepFrames(explorer.frame.record, first, last, 1, [&](const std::uint8_t* frame) {
    progress.show(done++, steps);
    return gif.add(frame);
  });
  if (const std::string error = gif.finish(); !error.empty()) throw ToolError{error};
  return 0;
}

} // namespace

int exploreCommand(const Arguments& args) {
  const ExploreRequest request = exploreRequest(args);
  if (!request.session.empty()) return replay(request);
  if (!request.gif.empty() || !request.svg.empty()) return writePictures(request);
  if (request.snapshot.empty()) {
    const std::string program = windowProgram();
    std::vector<std::string> words = windowWords(args);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    std::fflush(stdout);
    execv(program.c_str(), argv.data());
    throw ToolError{"cannot start the explorer's window " + program + ": " + std::strerror(errno)};
  }
  WorldLines asRead{};
  const std::string name = loadExploredWorld(request.path, &asRead);
  graphicsMode(); // the program's canvas, drawn into off screen
  writeSnapshot(request.snapshot,
                explorerSnapshot(name, request.start, request.keys,
                                 request.mapOnly ? SnapshotParts::map : SnapshotParts::window, &asRead));
  return 0;
}
