// trimaze-completions SHELL PROGRAM WORLDS OUT: the completion of trimaze
// or trimaze-tool for bash, zsh or fish, written from the programs' own
// tables into OUT, offering the bundled worlds in the folder WORLDS. The
// build runs it; it is not installed.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/startup.h"
#include "cli/completion.h"
#include "tool_words/tool.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fputs("usage: trimaze-completions bash|zsh|fish trimaze|trimaze-tool WORLDS OUT\n", stderr);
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
                                 argv[3]};
  const std::string shell = argv[1];
  const std::string text = shell == "bash"   ? bashCompletion(program)
                           : shell == "zsh"  ? zshCompletion(program)
                           : shell == "fish" ? fishCompletion(program)
                                             : "";
  if (text.empty()) {
    std::fprintf(stderr, "trimaze-completions: no shell \"%s\"\n", argv[1]);
    return 2;
  }
  std::FILE* out = std::fopen(argv[4], "w");
  const bool written = out && std::fputs(text.c_str(), out) >= 0;
  if (out && std::fclose(out) == 0 && written) return 0;
  std::fprintf(stderr, "trimaze-completions: cannot write %s\n", argv[4]);
  return 1;
}
