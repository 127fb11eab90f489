// start_time RUNS -- COMMAND... -- COMMAND...: each command started RUNS
// times, the commands taking turns so that the machine's drift touches all
// alike; prints the median, 10th and 90th percentile wall time of each, and
// each median as a multiple of the first's.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Times one start to finish: the clock runs from before the spawn until waitpid has reaped the
// child. argv must end in a null pointer, which main appends.
double runOnce(const std::vector<char*>& argv, const posix_spawn_file_actions_t& quiet) {
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  // posix_spawn does not search PATH, so a command has to be given as a path.
  if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) != 0) {
    std::fprintf(stderr, "start_time: cannot start %s\n", argv[0]);
    std::exit(1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: start_time RUNS -- COMMAND... [-- COMMAND...]\n");
    return 2;
  }
  // atoi gives 0 for text that is no number; at least one run keeps the sorted times below from
  // being empty.
  const int runs = std::max(1, std::atoi(argv[1]));
  std::vector<std::vector<char*>> commands;
  for (int k = 2; k < argc; k++) {
    // Each "--" opens a new command, so no command can take "--" as an argument of its own.
    if (std::strcmp(argv[k], "--") == 0) {
      commands.emplace_back();
      continue;
    }
    if (!commands.empty()) commands.back().push_back(argv[k]);
  }
  for (auto& command : commands) command.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  // The child's output is discarded, so only the results reach this program's stdout.
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  std::vector<std::vector<double>> times(commands.size());
  for (int r = 0; r < runs; r++)
    for (size_t c = 0; c < commands.size(); c++) times[c].push_back(runOnce(commands[c], quiet));
  double first = 0;
  for (size_t c = 0; c < commands.size(); c++) {
    std::vector<double>& t = times[c];
    std::sort(t.begin(), t.end());
    // With 10 runs the indices are 5 for the median, 1 for the 10th percentile and 9 for the 90th.
    const double median = t[t.size() / 2];
    if (c == 0) first = median;
    std::printf("%-28s median %.3f ms (10th %.3f, 90th %.3f), %.2f x the first\n",
                std::strrchr(commands[c][0], '/') ? std::strrchr(commands[c][0], '/') + 1 : commands[c][0], median,
                t[t.size() / 10], t[t.size() * 9 / 10], median / first);
  }
  return 0;
}
