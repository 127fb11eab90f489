// trimaze-completions SHELL PROGRAM: the completion of trimaze or
// trimaze-tool for bash, zsh or fish, written from the programs' own
// tables. The build runs it; it is not installed.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/startup.h"
#include "cli/completion.h"
#include "generated/version.h"
#include "tools/tool.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: trimaze-completions bash|zsh|fish trimaze|trimaze-tool\n", stderr);
    return 2;
  }
  std::vector<const Command*> tool;
  for (const Subcommand& s : subcommands()) tool.push_back(&s.line);
  const bool isTool = std::strcmp(argv[2], "trimaze-tool") == 0;
  if (!isTool && std::strcmp(argv[2], "trimaze") != 0) {
    std::fprintf(stderr, "trimaze-completions: no program \"%s\"\n", argv[2]);
    return 2;
  }
  const CompletedProgram program{isTool ? toolCommandLine : trimazeCommandLine,
                                 isTool ? std::span<const Command* const>(tool) : std::span<const Command* const>(),
                                 TRIMAZE_WORLDS_DIR};
  const std::string shell = argv[1];
  const std::string text = shell == "bash"   ? bashCompletion(program)
                           : shell == "zsh"  ? zshCompletion(program)
                           : shell == "fish" ? fishCompletion(program)
                                             : "";
  if (text.empty()) {
    std::fprintf(stderr, "trimaze-completions: no shell \"%s\"\n", argv[1]);
    return 2;
  }
  return std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0;
}
