// trimaze-explore: the explorer's window, which trimaze-tool explore hands
// a window's words to. A program of its own so that trimaze-tool itself
// links no SDL: its other commands start as fast as any small program.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/run.h"
#include "explorer/drive/run.h"
#include "tool_words/explore_request.h"
#include "tool_words/tool.h"
#include "view/draw.h"

namespace {

// Runs the window; what goes wrong in it is said as the command the user
// typed, trimaze-tool explore, says it.
int runWindow(const ExploreRequest& request) {
  WorldLines asRead{};
  const std::string name = loadExploredWorld(request.path, &asRead);
  const Vec2D start = request.start;
  graphicsMode(); // the program's canvas, drawn into off screen
  std::FILE* recordTo = nullptr;
  if (request.record == "-")
    recordTo = stdout;
  else if (!request.record.empty() && !(recordTo = std::fopen(request.record.c_str(), "w")))
    throw ToolError{"cannot record to " + printableName(request.record) + ": " + std::strerror(errno)};
  SessionRecorder recorder(recordTo, start, request.keys);
  const std::string error = runExplorer(name, start, request.keys, recordTo ? &recorder : nullptr, nullptr, &asRead);
  if (recordTo && recordTo != stdout) std::fclose(recordTo);
  if (error.empty()) return 0;
  std::fprintf(stderr, "trimaze-tool: cannot open the graphics screen: %s\n", error.c_str());
  return 1;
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
