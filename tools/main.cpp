// trimaze-tool: checks, renders, traces, generates and times world files
// with the program's own reader, sweep and drawing.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "files/interrupt.h"
#include "generated/version.h"
#include "tools/tool.h"

namespace {

const char* const overview = "usage: trimaze-tool SUBCOMMAND [OPTIONS] [FILE]\n"
                             "\n"
                             "Works on trimaze world files with the program's own reader, sweep and drawing.\n"
                             "FILE is a world file (default world.txt); - reads standard input.\n"
                             "\n"
                             "subcommands:\n"
                             "  check     report what the program would refuse, and what breaks the mesh\n"
                             "  render    write the frame the program would show, as a PNG\n"
                             "  trace     print what the sweep of one frame did, as JSON\n"
                             "  gen       write a grid maze world\n"
                             "  bench     time the sweep and whole frames of a world\n"
                             "  coverage  set the sweep against what the eye truly sees, at every key position\n"
                             "  explore   watch the sweep call by call in a window, against the truth\n"
                             "  shrink    cut a world down to the least that still shows a miss of the sweep\n"
                             "\n"
                             "options:\n"
                             "  -h, --help     this text; SUBCOMMAND --help tells about one subcommand\n"
                             "  --version      the version\n"
                             "\n"
                             "exit status: 0 done, 1 failed (or errors found), 2 wrong usage\n";

struct Subcommand {
  const char* name;
  int (*run)(const std::vector<std::string>& words);
};

const Subcommand subcommands[] = {{"check", checkCommand},     {"render", renderCommand}, {"trace", traceCommand},
                                  {"gen", genCommand},         {"bench", benchCommand},   {"coverage", coverageCommand},
                                  {"explore", exploreCommand}, {"shrink", shrinkCommand}};

// A command whose output could not all be written has failed, whatever it
// found: a full disk or a closed pipe must not pass for success.
int finished(int status) {
  const int failed = std::fflush(stdout) != 0 ? errno : 0;
  if (!failed && !std::ferror(stdout)) return status;
  std::fprintf(stderr, "trimaze-tool: cannot write to standard output: %s\n",
               failed ? std::strerror(failed) : "a write failed");
  return 1;
}

int usage(const std::string& message) {
  std::fprintf(stderr, "trimaze-tool: %s\nTry 'trimaze-tool --help'.\n", message.c_str());
  return 2;
}

} // namespace

int main(int argc, char** argv) {
  endCleanlyOnInterrupt("trimaze-tool"); // no half-written file is left behind
  const std::vector<std::string> words(argv + 1, argv + argc);
  if (words.empty()) return usage("no subcommand given");
  if (words[0] == "--help" || words[0] == "-h" || words[0] == "help") {
    std::fputs(overview, stdout);
    return finished(0);
  }
  if (words[0] == "--version") {
    std::printf("trimaze-tool %s\n", TRIMAZE_VERSION);
    return finished(0);
  }
  for (const Subcommand& s : subcommands) {
    if (words[0] != s.name) continue;
    try {
      return finished(s.run(std::vector<std::string>(words.begin() + 1, words.end())));
    } catch (const UsageError& e) {
      std::fprintf(stderr, "trimaze-tool %s: %s\nTry 'trimaze-tool %s --help'.\n", s.name, e.message.c_str(), s.name);
      return 2;
    } catch (const ToolError& e) {
      std::fprintf(stderr, "trimaze-tool: %s\n", e.message.c_str());
      return 1;
    }
  }
  return usage("unknown subcommand \"" + words[0] + "\"");
}
