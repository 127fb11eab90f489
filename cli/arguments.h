// A command's words read against its table, the GNU way: "--opt v" and
// "--opt=v", "-o v" and "-ov", a long name cut short while it stays
// unambiguous, options and operands in any order, "--" ending the options
// and "-" an operand (standard input or output).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "cli/command.h"

// Wrong usage: said in one line, with a pointer to --help; exit status 2.
struct UsageError {
  std::string message;
};

// The words of a command, read.
struct Arguments {
  std::map<std::string, std::string> options; // by name as the table gives it: "--eye" -> "15,55"; flags -> ""
  std::vector<std::string> operands;          // in the order given
  bool help = false;                          // -h or --help was given: nothing else is acted on
  bool version = false;                       // --version was given
  bool has(const std::string& name) const { return options.count(name) > 0; }
  std::string get(const std::string& name, const std::string& fallback) const;
};

// Reads words (without the program's or the subcommand's name) as command
// takes them. An option given twice keeps its last value. Throws
// UsageError for an option the table lacks, a value missing or given to a
// flag, an option whose needs are not given, and two that conflict. The
// first of a fault, --help and --version is the one acted on, as GNU's
// programs do.
Arguments parseArguments(const Command& command, const std::vector<std::string>& words);

// The message of wrong usage, as every program says it: "NAME: MESSAGE"
// and a line naming NAME's --help.
std::string usageMessage(const Command& command, const std::string& message);
