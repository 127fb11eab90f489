// trimaze-explore: the explorer's window, which trimaze-tool explore hands
// its words to. A program of its own so that trimaze-tool itself links no
// SDL: its other commands start as fast as any small program.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "explorer/drive/run.h"
#include "tools/explore_request.h"
#include "tools/tool.h"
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

} // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  // Messages speak as the command the user typed.
  try {
    const ExploreRequest request = exploreRequest(words);
    loadWorldFile(request.path);
    graphicsMode(); // the program's canvas, drawn into off screen
    std::optional<SafeFile> recordTo;
    if (!request.record.empty() && !recordTo.emplace(request.record, Overwrite::allowed).ok())
      throw ToolError{recordTo->error()};
    SessionRecorder recorder(recordTo ? &*recordTo : nullptr, request.start, request.keys);
    const std::string error =
        runExplorer(shownName(request.path), request.start, request.keys, recordTo ? &recorder : nullptr);
    if (!error.empty()) {
      std::fprintf(stderr, "trimaze-tool: cannot open the graphics screen: %s\n", error.c_str());
      return 1;
    }
    return recordTo ? recordingKept(*recordTo, recorder, request.record) : 0;
  } catch (const UsageError& e) {
    std::fprintf(stderr, "trimaze-tool explore: %s\nTry 'trimaze-tool explore --help'.\n", e.message.c_str());
    return 2;
  } catch (const ToolError& e) {
    std::fprintf(stderr, "trimaze-tool: %s\n", e.message.c_str());
  }
  return 1;
}
