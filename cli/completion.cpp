/*
 * String helpers for the completion writers: they derive shell names and words from a command's
 * name, and cut or quote text for the generated scripts.
 */
#include "cli/completion.h"

#include <cstring>

std::string functionName(const CompletedProgram& program) {
  std::string name = std::string("_") + program.command.name;
  for (char& ch : name)
    if (ch == '-') ch = '_';
  return name;
}

std::string subcommandWord(const Command& command) {
  const char* blank = std::strchr(command.name, ' ');
  return blank ? blank + 1 : command.name;
}

std::string shortHelp(const char* help) {
  const std::string text = help;
  const size_t cut = text.find_first_of(";:(");
  std::string clause = text.substr(0, cut);
  while (!clause.empty() && clause.back() == ' ') clause.pop_back();
  return clause;
}

std::string singleQuoted(const std::string& text) {
  std::string out = "'";
  // A quote cannot stand inside single quotes, so each one closes the string, adds an escaped
  // quote and reopens it: it's becomes 'it'\''s'.
  for (const char ch : text) out += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return out + "'";
}
