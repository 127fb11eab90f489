// trimaze-explore: the explorer's window, which trimaze-tool explore hands
// a window's words to. A program of its own so that trimaze-tool itself
// links no SDL: its other commands start as fast as any small program.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/run.h"
#include "explorer/drive/run.h"
#include "platform/explorer_screen.h"
#include "tool_words/explore_request.h"
#include "tool_words/tool.h"
#include "view/draw.h"

namespace {

// The recording made the file: 0; or the one line why not and 1. A session
// that filled is kept as far as it goes, and said to be cut short.
int recordingKept(SafeFile& file, const SessionRecorder& recorder, const std::string& name) {
  const bool full = recorder.full();
  const std::string failed = recorder.failure().empty() || full ? file.commit() : file.error();
  if (failed.empty() && !full) return 0;
  if (failed.empty())
    std::fprintf(stderr, "trimaze-tool: the session recorded to %s stops short: %s\n", printableName(name).c_str(),
                 recorder.failure().c_str());
  else
    std::fprintf(stderr, "trimaze-tool: %s\n", failed.c_str());
  return 1;
}

// Runs the window; what goes wrong in it is said as the command the user
// typed, trimaze-tool explore, says it.
int runWindow(const ExploreRequest& request) {
  WorldLines asRead{};
  const std::string name = loadExploredWorld(request.path, &asRead);
  const Vec2D start = request.start;
  graphicsMode(); // the program's canvas, drawn into off screen
  std::optional<SafeFile> recordTo;
  if (!request.record.empty() && !recordTo.emplace(request.record, Overwrite::allowed).ok())
    throw ToolError{recordTo->error()};
  SessionRecorder recorder(recordTo ? &*recordTo : nullptr, start, request.keys);
  const std::string error =
      runExplorer(name, start, request.keys, recordTo ? &recorder : nullptr, nullptr, &asRead, lendExplorerPixels);
  if (!error.empty()) {
    std::fprintf(stderr, "trimaze-tool: cannot open the graphics screen: %s\n", error.c_str());
    return 1;
  }
  return recordTo ? recordingKept(*recordTo, recorder, request.record) : 0;
}

} // namespace

int main(int argc, char** argv) {
  try {
    return runCommand(exploreWindowCommandLine, std::vector<std::string>(argv + 1, argv + argc),
                      [](const Arguments& args) { return runWindow(exploreRequest(args)); });
  } catch (const ToolError& e) {
    std::fprintf(stderr, "trimaze-tool: %s\n", e.message.c_str());
    return 1;
  }
}
