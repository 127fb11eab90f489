/*
 * Runs a command from its words to its exit status. Help, version and the command's own run all
 * end in the same check of standard output, while wrong usage goes to standard error and returns 2
 * without it.
 */
#include "cli/run.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/help.h"
#include "generated/version.h"

std::string programOf(const Command& command) {
  const std::string name = command.name;
  return name.substr(0, name.find(' '));
}

std::string subcommandOf(const Command& command) {
  const std::string name = command.name;
  const size_t blank = name.find(' ');
  return blank == std::string::npos ? "" : name.substr(blank + 1);
}

namespace {

int finished(const Command& command, int status) {
  // Output may still sit in the buffer, so it is flushed before success is reported. The ferror
  // test also catches a write that failed earlier, which this flush may not report. Either failure
  // replaces the command's own status with 1.
  const int failed = std::fflush(stdout) != 0 ? errno : 0;
  if (!failed && !std::ferror(stdout)) return status;
  std::fprintf(stderr, "%s: cannot write to standard output: %s\n", programOf(command).c_str(),
               failed ? std::strerror(failed) : "a write failed");
  return 1;
}

} // namespace

int runCommand(const Command& command, const std::vector<std::string>& words, int (*run)(const Arguments&),
               const std::string& listing, const std::string& after) {
  try {
    const Arguments args = parseArguments(command, words);
    if (args.help) {
      std::fputs((helpText(command, listing) + after).c_str(), stdout);
      return finished(command, 0);
    }
    if (args.version) {
      std::printf("%s %s\n", programOf(command).c_str(), TRIMAZE_VERSION);
      return finished(command, 0);
    }
    return finished(command, run(args));
  } catch (const UsageError& e) {
    std::fputs(usageMessage(command, e.message).c_str(), stderr);
    return 2;
  }
}
