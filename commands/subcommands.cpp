/*
 * Holds the table that ties each subcommand's description to the function that runs it, and the
 * description of the tool itself. The span handed out and the help listing both read this one
 * table, so an entry added there appears in both, in table order. The span refers to the static
 * array and stays usable for the whole run.
 */
#include "tool_words/tool.h"

#include "cli/run.h"

namespace {

// A new subcommand is one line here: its table and what runs it.
const Subcommand all[] = {
    {checkCommandLine, checkCommand},     {renderCommandLine, renderCommand}, {traceCommandLine, traceCommand},
    {genCommandLine, genCommand},         {benchCommandLine, benchCommand},   {coverageCommandLine, coverageCommand},
    {exploreCommandLine, exploreCommand}, {shrinkCommandLine, shrinkCommand}, {visibleCommandLine, visibleCommand},
    {importCommandLine, importCommand},   {exportCommandLine, exportCommand}, {explainCommandLine, explainCommand},
};

} // namespace

std::span<const Subcommand> subcommands() { return all; }

const Command toolCommandLine = {
    .name = "trimaze-tool",
    .summary = "check, render, trace, explore, cover, shrink, generate and time trimaze worlds",
    .operands = "SUBCOMMAND [OPTIONS] [FILE]",
    .options = {},
    .conflicts = {},
    .about = "Works on trimaze world files with the program's own reader, sweep and drawing.\n"
             "FILE is a world file (default world.txt); - reads standard input.\n",
    .epilogue = "Every subcommand answers --help and --version; SUBCOMMAND --help tells about one.\n"
                "\n"
                "exit status: 0 done, 1 failed (or errors found), 2 wrong usage\n",
};

std::string subcommandListing() {
  std::string text = "subcommands:\n";
  for (const Subcommand& s : all) {
    const std::string name = subcommandOf(s.line);
    // Pads names to ten characters so the summaries line up: "gen" gets seven spaces. A name of
    // ten or more still gets one.
    text += "  " + name + std::string(name.size() < 10 ? 10 - name.size() : 1, ' ') + s.line.summary + "\n";
  }
  return text;
}
