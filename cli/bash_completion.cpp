// bash's completion: one function that finds the option whose value is
// being typed (as the next word, or after "=", which bash makes words of
// their own), then offers that value, or the subcommand's options, or its
// operand.
#include <string>

#include "cli/completion.h"

namespace {

// The table leaves --help and --version out, so they are added here. A blank follows each name
// because compgen -W splits its list at blanks.
std::string optionNames(const Command& command) {
  std::string names;
  for (const Option& o : command.options) names += std::string(o.name) + " ";
  return names + "--help --version";
}

// "world" and "file" completions, as shell functions.
std::string fileHelpers(const std::string& f, const char* worlds) {
  // Both names start with f, so the helpers of two programs can live in one shell. IFS is only a
  // newline there, which keeps a file name with blanks in one piece. Both append to COMPREPLY, so
  // the bundled worlds join the files and folders found before them.
  return f +
         "_files() {\n"
         "  compopt -o filenames 2>/dev/null\n"
         "  local IFS=$'\\n'\n"
         "  COMPREPLY+=($(compgen -f -- \"$1\"))\n"
         "}\n" +
         f +
         "_worlds() {\n"
         "  compopt -o filenames 2>/dev/null\n"
         "  local IFS=$'\\n'\n"
         "  COMPREPLY+=($(compgen -f -X '!*.txt' -- \"$1\") $(compgen -d -- \"$1\"))\n"
         "  COMPREPLY+=($(compgen -W \"$(compgen -G '" +
         worlds + "/*/world.txt'; compgen -G '" + worlds + "/*/*/world.txt')\" -- \"$1\"))\n}\n";
}

// What the value of each option completes to, then the options and the operand.
std::string commandCase(const std::string& f, const Command& command, const std::string& indent) {
  // Every option with a value gets a branch that returns, so neither option names nor operands are
  // offered where its value belongs. Text options are gathered in plain and share one branch that
  // offers nothing: --a and --b become "--a|--b) return ;;".
  std::string text = indent + "case $option in\n";
  std::string plain;
  for (const Option& o : command.options) {
    // A flag gets no branch: the word after it is completed as an option or an operand.
    if (!o.value) continue;
    if (o.kind == ValueKind::text) {
      plain.append(plain.empty() ? "" : "|").append(o.name);
      continue;
    }
    text.append(indent).append("  ").append(o.name).append(") ");
    if (o.kind == ValueKind::choice)
      text.append("COMPREPLY=($(compgen -W ").append(singleQuoted(o.choices)).append(" -- \"$cur\"))");
    else
      text.append(f).append(o.kind == ValueKind::file ? "_files" : "_worlds").append(" \"$cur\"");
    text.append("; return ;;\n");
  }
  if (!plain.empty()) text += indent + "  " + plain + ") return ;;\n";
  text += indent + "esac\n";
  // Once "--" has been passed, a word starting with "-" is an operand, hence the test of $ended. A
  // command without operands gets no else part and offers nothing here.
  text += indent + "if [[ $cur == -* && $ended == 0 ]]; then\n" + indent + "  COMPREPLY=($(compgen -W " +
          singleQuoted(optionNames(command)) + " -- \"$cur\"))\n";
  if (*command.operands) text += indent + "else\n" + indent + "  " + f + "_worlds \"$cur\"\n";
  return text + indent + "fi\n";
}

} // namespace

std::string bashCompletion(const CompletedProgram& program) {
  const std::string f = functionName(program);
  std::string text = "# bash completion for " + std::string(program.command.name) +
                     ", written by the build from its option tables\n" + fileHelpers(f, program.worldsFolder);
  // The tests for "=" come before the one for a leading "-" in $prev. With "--eye=" typed, cur is
  // "=" and prev is "--eye": the last test would match too, but leave "=" in cur as the value's
  // beginning. With "--eye=15", prev is "=" and the option stands two words back. Clearing option
  // comes last, so that after "--" no word is taken for a value.
  text += f + "() {\n"
              "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} option= ended=0 k\n"
              "  COMPREPLY=()\n"
              "  for ((k = 1; k < COMP_CWORD; k++)); do [[ ${COMP_WORDS[k]} == -- ]] && ended=1; done\n"
              "  # \"--opt=value\": bash splits it at the \"=\" unless told otherwise.\n"
              "  if [[ $cur == = ]]; then option=$prev cur=\n"
              "  elif [[ $prev == = ]] && ((COMP_CWORD >= 2)); then option=${COMP_WORDS[COMP_CWORD-2]}\n"
              "  elif [[ $cur == --*=* ]]; then option=${cur%%=*} cur=${cur#*=}\n"
              "  elif [[ $prev == -* ]]; then option=$prev\n"
              "  fi\n"
              "  ((ended)) && option=\n";
  if (program.subcommands.empty()) {
    text += commandCase(f, program.command, "  ");
  } else {
    // The first word can only be a subcommand or one of the two common options. From the second
    // word on, the subcommand picks the branch, so each one offers its own options alone.
    std::string words;
    for (const Command* c : program.subcommands) words += subcommandWord(*c) + " ";
    text += "  if ((COMP_CWORD == 1)); then\n"
            "    COMPREPLY=($(compgen -W " +
            singleQuoted(words + "--help --version") +
            " -- \"$cur\"))\n"
            "    return\n"
            "  fi\n"
            "  case ${COMP_WORDS[1]} in\n";
    for (const Command* c : program.subcommands)
      text += "  " + subcommandWord(*c) + ")\n" + commandCase(f, *c, "    ") + "    ;;\n";
    text += "  esac\n";
  }
  return text + "}\ncomplete -F " + f + " " + program.command.name + "\n";
}
