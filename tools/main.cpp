// trimaze-tool: checks, renders, traces, generates and times world files
// with the program's own reader, sweep and drawing.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/run.h"
#include "files/interrupt.h"
#include "tool_words/tool.h"

namespace {

int noSubcommand(const Arguments& args) {
  throw UsageError{args.operands.empty() ? "no subcommand given" : "unknown subcommand \"" + args.operands[0] + "\""};
}

} // namespace

int main(int argc, char** argv) {
  endCleanlyOnInterrupt("trimaze-tool"); // no half-written file is left behind
  const std::vector<std::string> words(argv + 1, argv + argc);
  const auto named = [&](const Subcommand& s) { return !words.empty() && words[0] == subcommandOf(s.line); };
  try {
    for (const Subcommand& s : subcommands())
      if (named(s)) return runCommand(s.line, std::vector<std::string>(words.begin() + 1, words.end()), s.run);
    // "help" is how some ask for the overview; any other first word that is
    // no option names a subcommand there is not.
    std::vector<std::string> overview = words;
    if (!words.empty() && words[0] == "help") overview = {"--help"};
    if (!words.empty() && words[0] != "help" && words[0].rfind('-', 0) != 0) overview = {words[0]};
    return runCommand(toolCommandLine, overview, noSubcommand, subcommandListing());
  } catch (const ToolError& e) {
    std::fprintf(stderr, "trimaze-tool: %s\n", e.message.c_str());
    return 1;
  }
}
