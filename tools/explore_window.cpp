// trimaze-explore: the explorer's window, which trimaze-tool explore hands
// its words to. A program of its own so that trimaze-tool itself links no
// SDL: its other commands start as fast as any small program.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "explorer/drive/run.h"
#include "tools/explore_request.h"
#include "tools/tool.h"
#include "view/draw.h"

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  // Messages speak as the command the user typed.
  try {
    const ExploreRequest request = exploreRequest(words);
    WorldLines asRead{};
    loadWorldFile(request.path, &asRead);
    graphicsMode(); // the program's canvas, drawn into off screen
    std::FILE* recordTo = nullptr;
    if (!request.record.empty() && !(recordTo = std::fopen(request.record.c_str(), "w")))
      throw ToolError{"cannot record to " + request.record + ": " + std::strerror(errno)};
    SessionRecorder recorder(recordTo, request.start, request.keys);
    const std::string error =
        runExplorer(shownName(request.path), request.start, request.keys, recordTo ? &recorder : nullptr, &asRead);
    if (recordTo) std::fclose(recordTo);
    if (error.empty()) return 0;
    std::fprintf(stderr, "trimaze-tool: cannot open the graphics screen: %s\n", error.c_str());
  } catch (const UsageError& e) {
    std::fprintf(stderr, "trimaze-tool explore: %s\nTry 'trimaze-tool explore --help'.\n", e.message.c_str());
    return 2;
  } catch (const ToolError& e) {
    std::fprintf(stderr, "trimaze-tool: %s\n", e.message.c_str());
  }
  return 1;
}
