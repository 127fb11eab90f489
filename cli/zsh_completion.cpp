// zsh's completion: _arguments for each command, with the subcommands
// described first where the program has them.
#include <string>

#include "cli/completion.h"

namespace {

// Text inside an _arguments entry's brackets or a description, where [ ] :
// and \ mean something.
std::string escaped(const std::string& text) {
  // A backslash goes in front of each of the four characters and the rest is copied as it stands,
  // so "a:b" becomes "a\:b". Quoting for the shell is a separate step, left to singleQuoted.
  std::string out;
  for (const char ch : text) {
    if (ch == '[' || ch == ']' || ch == ':' || ch == '\\') out += '\\';
    out += ch;
  }
  return out;
}

// The last part of an entry, which says how to complete the value. A world's value calls the
// function that zshCompletion defines under the same f, so the "_worlds" suffix must match there.
std::string valueAction(const std::string& f, const Option& o) {
  switch (o.kind) {
  case ValueKind::choice: return "(" + std::string(o.choices) + ")";
  case ValueKind::file: return "_files";
  case ValueKind::world: return f + "_worlds";
  case ValueKind::text: break;
  }
  // A lone space is an action that offers no matches: zsh then shows only the value's description.
  return " ";
}

// One option as _arguments takes it: "--eye=[help]:X,Y: " takes its value
// as the next word or after "="; "-o+" as the next word or joined.
std::string argumentEntry(const std::string& f, const Option& o) {
  const bool isLong = o.name[1] == '-';
  std::string text =
      std::string(o.name) + (o.value ? (isLong ? "=" : "+") : "") + "[" + escaped(shortHelp(o.help)) + "]";
  // With value "N" and kind text, "--scale" ends up as --scale=[...]:N: with the space as its
  // action.
  if (o.value) text += ":" + escaped(o.value) + ":" + valueAction(f, o);
  return singleQuoted(text);
}

std::string argumentsCall(const std::string& f, const Command& command) {
  std::string text = "_arguments -s";
  for (const Option& o : command.options) text += " \\\n      " + argumentEntry(f, o);
  // The exclusion list (- *) stops zsh from offering other options or operands once either of
  // these is given.
  text += " \\\n      '(- *)--help[show the help]' '(- *)--version[show the version]'";
  // An empty string means no operands; the pointer itself must not be null, since its first
  // character is read.
  if (*command.operands) text += " \\\n      " + singleQuoted("*:world file:" + f + "_worlds");
  return text;
}

} // namespace

std::string zshCompletion(const CompletedProgram& program) {
  const std::string f = functionName(program);
  std::string text = "#compdef " + std::string(program.command.name) + "\n# zsh completion for " +
                     program.command.name + ", written by the build from its option tables\n";
  // The (N) qualifier makes a pattern without matches vanish, so a missing folder leaves the array
  // empty and compadd is skipped.
  text += f + "_worlds() {\n  _files -g '*.txt(-.)'\n  local -a bundled=(" + program.worldsFolder + "/*/world.txt(N) " +
          program.worldsFolder + "/*/*/world.txt(N))\n" +
          "  (( ${#bundled} )) && compadd -X 'bundled worlds' -a bundled\n}\n";
  text += f + "() {\n";
  if (program.subcommands.empty()) {
    text += "  " + argumentsCall(f, program.command) + "\n}\n";
    // zsh runs the whole file as the function on the first completion, so after defining f it must
    // also call it.
    return text + f + " \"$@\"\n";
  }
  text += "  local -a subcommands=(";
  for (const Command* c : program.subcommands)
    text += "\n    " + singleQuoted(subcommandWord(*c) + ":" + escaped(c->summary));
  // The *:: form cuts words down to what follows the first operand's place, which is why the inner
  // case finds the subcommand in words[1].
  text += "\n  )\n"
          "  local curcontext=$curcontext state line\n"
          "  _arguments -C '(- *)--help[show the help]' '(- *)--version[show the version]' '1: :->subcommand' "
          "'*:: :->arguments'\n"
          "  case $state in\n"
          "  subcommand) _describe subcommand subcommands ;;\n"
          "  arguments)\n"
          "    case $words[1] in\n";
  for (const Command* c : program.subcommands)
    text += "    " + subcommandWord(*c) + ") " + argumentsCall(f, *c) + " ;;\n";
  text += "    esac ;;\n"
          "  esac\n"
          "}\n";
  return text + f + " \"$@\"\n";
}
