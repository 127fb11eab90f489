// A program's command line as one table: its options, what each needs and
// what cannot go together. The parser reads words with it, and the help,
// the usage lines and the shell completions are all written from it, so
// that none of them can drift from what the program takes.
#pragma once

#include <span>

// What a value, or an operand, is: what a shell completion offers for it.
enum class ValueKind {
  text,   // anything: nothing to offer
  file,   // any file (written, or read)
  world,  // a world file: *.txt, and the bundled worlds
  choice, // one of the words in Option::choices
};

struct Option {
  const char* name;            // "--eye"; "-o" for an option with a short name only
  const char* value = nullptr; // how the help names its value ("X,Y"); null for a flag
  const char* help = "";       // one paragraph, wrapped by the help
  const char* needs = nullptr; // the option without which this one does nothing, or null
  bool required = false;       // the command cannot run without it
  ValueKind kind = ValueKind::text;
  const char* choices = nullptr; // for ValueKind::choice: the words, blank-separated
};

// Two options that cannot be given together.
struct Conflict {
  const char* first;
  const char* second;
};

struct Command {
  const char* name;                    // as usage lines and messages name it: "trimaze-tool render"
  const char* summary;                 // one line, for an overview of subcommands and the completions
  const char* operands;                // "[FILE]", or "" when it takes none
  std::span<const Option> options;     // without -h, --help and --version, which every command answers
  std::span<const Conflict> conflicts; // pairs of options refused together
  const char* about = "";              // the paragraphs between the usage lines and the options
  const char* epilogue = "";           // the text after the options, or ""
  ValueKind operandKind = ValueKind::world;
};

// The option of command named name ("--eye", "-o"), or null.
const Option* findOption(const Command& command, const char* name);
