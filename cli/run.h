// How every program meets its words: read against its table, --help and
// --version answered, wrong usage said in one line with status 2, and
// output that could not all be written made a failure.
#pragma once

#include <string>
#include <vector>

#include "cli/arguments.h"

// Reads words against command and runs run on them, unless they ask for
// the help (listing and after placed in it as helpText and its end) or
// the version. A UsageError, from the reading or from run, is said on
// standard error with status 2. Whatever was printed, a standard output
// that could not take all of it ends with a line and status 1: a full disk
// or a closed pipe must not pass for success.
int runCommand(const Command& command, const std::vector<std::string>& words, int (*run)(const Arguments&),
               const std::string& listing = "", const std::string& after = "");

// The program a command belongs to: "trimaze-tool" of "trimaze-tool render".
std::string programOf(const Command& command);
// The subcommand it is: "render" of "trimaze-tool render", "" of a program.
std::string subcommandOf(const Command& command);
