// A command's --help, written from its table: the usage lines, the text
// about it, its options, then its epilogue.
#pragma once

#include <string>
#include <vector>

#include "cli/command.h"

// One option as the usage lines show it: "--eye X,Y", with the options that
// need it inside its brackets ("--gif OUT.gif [--delay MS]").
std::string optionUsage(const Command& command, const Option& option);

// "usage: NAME REQUIRED OPERANDS", the shortest way to run it, then, when
// it takes more, the whole: every option in brackets but the required ones.
// Lines are kept within 80 columns, an option never broken.
std::string usageLines(const Command& command);

// The options, a paragraph each: "  --eye X,Y    start the eye at ...".
// A command without a blank in its name is a program, whose list ends
// with -h, --help and --version; a subcommand's leaves them to its
// program's overview.
std::string optionList(const Command& command);

// The whole help; listing, when given, stands between the text about the
// command and its options (an overview's list of subcommands).
std::string helpText(const Command& command, const std::string& listing = "");

// text wrapped to lines of at most width columns, each after indent
// blanks but the first, which continues a line already taken up to
// column `at`; a "\n" in text always breaks.
std::string wrapped(const std::string& text, size_t indent, size_t at, size_t width = 80);
