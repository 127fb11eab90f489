// fish's completion: a complete line for each subcommand and option, each
// under the condition of its subcommand.
#include <string>

#include "cli/completion.h"

namespace {

std::string optionLine(const std::string& program, const std::string& condition, const Option& o) {
  const bool isLong = o.name[1] == '-';
  std::string text = "complete -c " + program + condition +
                     (isLong ? " -l " + std::string(o.name + 2) : " -s " + std::string(o.name + 1));
  if (o.value && o.kind == ValueKind::choice)
    text += " -x -a " + singleQuoted(o.choices);
  else if (o.value && (o.kind == ValueKind::file || o.kind == ValueKind::world))
    text += " -r -F";
  else if (o.value)
    text += " -x";
  return text + " -d " + singleQuoted(shortHelp(o.help)) + "\n";
}

std::string commandLines(const std::string& program, const std::string& condition, const Command& command,
                         const std::string& worlds) {
  std::string text;
  for (const Option& o : command.options) text += optionLine(program, condition, o);
  if (*command.operands) text += "complete -c " + program + condition + " -a " + worlds + "\n";
  return text;
}

} // namespace

std::string fishCompletion(const CompletedProgram& program) {
  const std::string name = program.command.name;
  const std::string folder = program.worldsFolder;
  // World files and folders here (fish's suffix completion puts the
  // others after them, and they are left out), then the bundled worlds (a
  // glob in "set" may match nothing).
  const std::string worlds =
      singleQuoted("(__fish_complete_suffix .txt | string match -r -- \"^.*(?:\\.txt|/)\\$\"; " +
                   std::string("set -l w ") + folder + "/*/world.txt " + folder + "/*/*/world.txt; printf %s\\n $w)");
  std::string text = "# fish completion for " + name + ", written by the build from its option tables\n";
  text += "complete -c " + name + " -f\n";
  text += "complete -c " + name + " -l help -d 'show the help'\n";
  text += "complete -c " + name + " -l version -d 'show the version'\n";
  if (program.subcommands.empty()) return text + commandLines(name, "", program.command, worlds);
  for (const Command* c : program.subcommands)
    text += "complete -c " + name + " -n __fish_use_subcommand -a " + subcommandWord(*c) + " -d " +
            singleQuoted(c->summary) + "\n";
  for (const Command* c : program.subcommands)
    text += commandLines(name, " -n " + singleQuoted("__fish_seen_subcommand_from " + subcommandWord(*c)), *c, worlds);
  return text;
}
