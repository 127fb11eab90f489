// bench: what a frame of a world costs, sweep alone and whole, and how
// long the world's check takes to start.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/frame.h"
#include "canvas/canvas.h"
#include "canvas/canvas_record.h"
#include "figures/explorer_figure.h"
#include "figures/frame_floor.h"
#include "figures/sound_figure.h"
#include "figures/timing.h"
#include "tool_words/tool.h"
#include "view/draw.h"
#include "world/locate.h"

namespace {

// The ranges and defaults in these help texts are repeated in benchCommand's parseWhole calls, so
// a change to one needs the other.
const Option benchOptions[] = {
    {.name = "--eye", .value = "X,Y", .help = "the eye's position (default 15,55)"},
    programSweepOption,
    {.name = "--frames", .value = "N", .help = "how many frames to time for each, 1 to 1000000 (default 1000)"},
    {.name = "--starts", .value = "N", .help = "how many times to start each program, 0 to 10000 (default 51)"},
    {.name = "--json",
     .help = "print the figures as one JSON object instead (\"format\": \"trimaze-bench 1\"; man trimaze-tool "
             "describes it)"},
};

struct Figures {
  // Carries no unit of its own: time fills it with microseconds, timeStarts with milliseconds.
  double median, p90;
};

// Takes its own copy, because sorting would reorder the caller's times. Needs at least one time:
// with none, there is no element to return.
Figures medianAndP90(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  const auto at = [&](double q) {
    // The index is q times the count, rounded down. With 51 times the median is index 25 (from
    // 25.5), the exact middle, and the 90th percentile is index 45 (from 45.9). The min keeps the
    // index inside the list should q reach 1.
    return times[std::min(times.size() - 1, static_cast<size_t>(q * static_cast<double>(times.size())))];
  };
  return {at(0.5), at(0.9)};
}

// The figures beside the frame's: how many times each is taken.
long updatesToTime(long frames) { return std::min(frames, 51L); }
// The cap of 21 also makes the narrowing to int harmless, whatever --frames asks for.
int soundRounds(long frames) { return static_cast<int>(std::min(frames, 21L)); }

// null when there is no number.
std::string jsonRatio(double ratio, bool known) {
  if (!known) return "null";
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", ratio);
  return text;
}

// Runs work frames times and keeps one sample per run, so a few slow runs move the 90th percentile
// but hardly the median. frames must be at least 1, as medianAndP90 needs a sample; --frames is
// parsed with that lower bound.
template <typename Work> Figures time(long frames, Work work) {
  std::vector<double> us;
  us.reserve(static_cast<size_t>(frames));
  for (long k = 0; k < frames; k++) {
    // The two clock readings enclose work alone, so storing the sample is not counted. What one
    // reading costs is part of each sample, which matters only where work is very short.
    const auto start = std::chrono::steady_clock::now();
    work();
    const auto end = std::chrono::steady_clock::now();
    us.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  return medianAndP90(std::move(us));
}

std::string thisProgram() {
  char self[4096];
  // readlink writes no terminating null, so the string is built from the length it returns. A
  // failure gives an empty string, which timeStarts takes as a reason to time nothing.
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  return n > 0 ? std::string(self, static_cast<size_t>(n)) : "";
}

// How long one run of argv takes from its start to its exit, its output
// thrown away.
double startToExitMs(const std::vector<std::string>& words) {
  std::vector<char*> argv(words.size() + 1, nullptr); // ends in the null posix_spawn wants
  // posix_spawn wants char* but does not write to the strings. The pointers lead into words, which
  // outlives the call.
  for (size_t k = 0; k < words.size(); k++) argv[k] = const_cast<char*>(words[k].c_str());
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  // These actions run in the child, so this program's own standard output and error stay as they
  // are.
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  // posix_spawn returns the error number instead of setting errno, hence strerror(failed) below.
  // It does not search PATH, so words[0] has to be a path to the program.
  const int failed = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
  // Comes before the test for failure so that the actions are released on both ways out.
  posix_spawn_file_actions_destroy(&quiet);
  if (failed != 0) throw ToolError{"cannot start " + words[0] + ": " + std::strerror(failed)};
  int status = 0;
  // Waiting puts the child's exit inside the measured time. The status is not looked at: a check
  // that exits with 1 because the world has errors is timed like one that exits with 0.
  waitpid(pid, &status, 0);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// While timed is false both figures are zeros that mean nothing, so readers test it first and
// print null or leave the line out.
struct StartFigures {
  bool timed = false;
  Figures check{}, floor{};
};

// The check of path and the C program that only reads it, started in turn
// so that the machine's drift touches both alike.
StartFigures timeStarts(const std::string& path, long starts) {
  const std::string self = thisProgram();
  // Keeps the folder with its slash: "/usr/bin/trimaze-tool" gives "/usr/bin/read_floor". Without
  // a slash, rfind's npos plus 1 wraps to 0 and the folder is empty.
  const std::string floorProgram = self.substr(0, self.rfind('/') + 1) + "read_floor";
  // Each of these returns figures with timed false instead of an error. Zero starts would leave
  // medianAndP90 without a sample, and standard input cannot be read again for each start.
  if (starts == 0 || path == "-" || self.empty() || access(floorProgram.c_str(), X_OK) != 0) return {};
  std::vector<double> check, floor;
  check.reserve(static_cast<size_t>(starts));
  floor.reserve(static_cast<size_t>(starts));
  // One start of each program per turn gives both lists the same length. A program that cannot be
  // started throws ToolError out of the loop and ends the command.
  for (long k = 0; k < starts; k++) {
    check.push_back(startToExitMs({self, "check", path}));
    floor.push_back(startToExitMs({floorProgram, path}));
  }
  return {true, medianAndP90(check), medianAndP90(floor)};
}

// The pointer to member picks check or floor, so that both share one layout and one test for null.
std::string jsonFigures(const StartFigures& starts, const Figures StartFigures::*which) {
  if (!starts.timed) return "null";
  char text[96];
  std::snprintf(text, sizeof text, "{\"median\": %.3f, \"p90\": %.3f}", (starts.*which).median, (starts.*which).p90);
  return text;
}

} // namespace

const Command benchCommandLine = {
    .name = "trimaze-tool bench",
    .summary = "time the sweep and whole frames of a world",
    .operands = "[FILE]",
    .options = benchOptions,
    .conflicts = {},
    .about = "Times N frames of FILE (default world.txt, - for standard input) from the start\n"
             "position or X,Y: the sweep alone (the three sweeps of the eye's triangle,\n"
             "without drawing pixels) and whole frames into the screen (clear, map, sweep,\n"
             "eye). Prints the median and the 90th percentile per frame in microseconds, and\n"
             "beside them a memset of the canvas timed in the same run, the floor of any\n"
             "frame: the whole frame's median as a multiple of its median is the figure to\n"
             "compare between machines. Beside them, each measured in the same run: the\n"
             "frame against its floor P (the kept map copied, then each pixel where the\n"
             "frame differs from it written once), the sound sweep against the designed\n"
             "one per call over the key positions (at most 5000 of them, every k-th where\n"
             "there are more; in min(N, 21) rounds), and the explorer's update with the\n"
             "truth on (the median of min(N, 51)).\n"
             "\n"
             "Then starts trimaze-tool check FILE and a C program that only reads FILE\n"
             "(read_floor, built beside this program) in turn, and gives the wall time of\n"
             "each from start to exit in milliseconds, the check's median as a multiple of\n"
             "the C program's. Not for standard input, nor without read_floor.\n",
};

int benchCommand(const Arguments& args) {
  // Both counts are parsed before the world is set up, so wrong usage is reported without any work
  // being done.
  const long frames = parseWhole(args.get("--frames", "1000"), "--frames", 1, 1000000);
  const long starts = parseWhole(args.get("--starts", "51"), "--starts", 0, 10000);
  setUpFrame(args);
  // Must follow setUpFrame, which takes the arguments that say where the eye is. With -1, an eye
  // in no triangle, the sweep's samples time an empty call.
  const int ct = currentTriangle(eye);
  // Muted for the sweep alone, so that its time holds no pixel writing. It has to be 0 again
  // before the whole frames below, which are meant to include it.
  canvasMuted = 1;
  const Figures sweep = time(frames, [ct] {
    if (ct != -1) sweepTriangle(ct);
  });
  canvasMuted = 0;
  const FrameAgainstFloor floorP = frameAgainstFloor(frames);
  // The frame's figures come from the same measurement as floor P's, not from a separate call of
  // time, so the printed figures and floorP.ratio() belong together.
  const Figures frame{floorP.frameUs.median, floorP.frameUs.p90};
  // Written to the canvas itself, which the clock's calls may read, so the
  // compiler keeps every one.
  const Figures floor = time(frames, [] { std::memset(canvas, 0, sizeof canvas); });
  noteAllUnshown();
  // The lower bound of a thousandth of a microsecond keeps the division finite if the clock is too
  // coarse to see the memset.
  const double ratio = frame.median / std::max(floor.median, 1e-3);
  const std::vector<Vec2D> keyEyes = keyPositionsUpTo(5000);
  // The two sweeps can be compared only where there is something to sweep. With no key position in
  // a triangle, sound stays 0 and is shown as null in JSON or left out of the text, never as a
  // ratio.
  const bool anySwept = std::any_of(keyEyes.begin(), keyEyes.end(), [](Vec2D at) { return currentTriangle(at) >= 0; });
  // Remembered here and chosen again after the comparison, so that the explorer's update is timed
  // with the sweep asked for, whatever the comparison left chosen.
  const SweepKind chosen = chosenSweep();
  const double sound = anySwept ? soundAgainstDesigned(keyEyes, soundRounds(frames)).perCall : 0;
  chooseSweep(chosen);
  const double updateMs = explorerUpdateMs(eye, updatesToTime(frames));
  const StartFigures started = timeStarts(worldPath(args), starts);
  const double startRatio = started.timed ? started.check.median / std::max(started.floor.median, 1e-6) : 0;
  if (args.has("--json")) {
    // Starts as null and is overwritten only when the starts were timed, so the JSON keeps the
    // same keys either way.
    char startText[32] = "null";
    if (started.timed) std::snprintf(startText, sizeof startText, "%.3f", startRatio);
    std::printf("{%s, \"frames\": %ld, \"sweep_us\": {\"median\": %.3f, \"p90\": %.3f}, "
                "\"frame_us\": {\"median\": %.3f, \"p90\": %.3f}, \"memset_us\": {\"median\": %.3f, \"p90\": %.3f}, "
                "\"frame_x_memset\": %.3f, \"floor_p_us\": {\"median\": %.3f, \"p90\": %.3f}, \"floor_p_pixels\": %ld, "
                "\"frame_x_floor_p\": %.3f, \"sound_x_designed\": %s, \"explorer_update_ms\": %.3f, "
                "\"check_start_ms\": %s, \"c_start_ms\": %s, \"check_start_x_c\": %s}\n",
                jsonFormat("bench", 1).c_str(), frames, sweep.median, sweep.p90, frame.median, frame.p90, floor.median,
                floor.p90, ratio, floorP.floorUs.median, floorP.floorUs.p90, floorP.pixels, floorP.ratio(),
                jsonRatio(sound, anySwept).c_str(), updateMs, jsonFigures(started, &StartFigures::check).c_str(),
                jsonFigures(started, &StartFigures::floor).c_str(), startText);
  } else {
    // The string built for the triangle's number is a temporary that lives until printf returns,
    // so its c_str() may be passed directly.
    std::printf("%ld frames, eye at (%g, %g), %s\n", frames, static_cast<double>(eye.x), static_cast<double>(eye.y),
                ct == -1 ? "in no triangle" : ("in triangle " + std::to_string(ct)).c_str());
    std::printf("sweep alone:  median %9.3f us, 90th percentile %9.3f us\n", sweep.median, sweep.p90);
    std::printf("whole frame:  median %9.3f us, 90th percentile %9.3f us, %.1f x a memset of the canvas\n",
                frame.median, frame.p90, ratio);
    std::printf("memset:       median %9.3f us, 90th percentile %9.3f us\n", floor.median, floor.p90);
    std::printf("floor P:      median %9.3f us, 90th percentile %9.3f us, %ld pixels; the frame %.2f x P\n",
                floorP.floorUs.median, floorP.floorUs.p90, floorP.pixels, floorP.ratio());
    if (anySwept) std::printf("sound sweep:  %.3f x the designed one per call, over the key positions\n", sound);
    std::printf("explorer:     median update %.3f ms with the truth on\n", updateMs);
    if (started.timed)
      std::printf("check start:  median %9.3f ms, 90th percentile %9.3f ms, %.2f x a C program reading the file "
                  "(median %.3f ms)\n",
                  started.check.median, started.check.p90, startRatio, started.floor.median);
  }
  return 0;
}
