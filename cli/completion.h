// Shell completions for a program, written from its tables: its
// subcommands, each one's options, the values an option takes (a choice of
// words, a file, nothing to offer) and world files with the bundled worlds.
#pragma once

#include <span>
#include <string>

#include "cli/command.h"

struct CompletedProgram {
  const Command& command;                      // the program's own table (trimaze's, or trimaze-tool's overview)
  std::span<const Command* const> subcommands; // empty for a program without
  const char* worldsFolder;                    // where the bundled worlds are installed
};

std::string bashCompletion(const CompletedProgram& program);
std::string zshCompletion(const CompletedProgram& program);
std::string fishCompletion(const CompletedProgram& program);

// Pieces the three shells' writers share.

// A shell function's name for program: "_trimaze_tool".
std::string functionName(const CompletedProgram& program);
// The subcommand's word: "render" of "trimaze-tool render".
std::string subcommandWord(const Command& command);
// The first clause of an option's help, for a shell's one-line description.
std::string shortHelp(const char* help);
// text inside single quotes, for any of the three shells.
std::string singleQuoted(const std::string& text);
