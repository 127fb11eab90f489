// bench: what a frame of a world costs, sweep alone and whole.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/frame.h"
#include "canvas/canvas.h"
#include "tools/tool.h"
#include "view/draw.h"
#include "world/locate.h"

namespace {

const Option benchOptions[] = {
    {.name = "--eye", .value = "X,Y", .help = "the eye's position (default 15,55)"},
    programSweepOption,
    {.name = "--frames", .value = "N", .help = "how many frames to time for each, 1 to 1000000 (default 1000)"},
    {.name = "--json",
     .help = "print the figures as one JSON object instead (\"format\": \"trimaze-bench 1\"; man trimaze-tool "
             "describes it)"},
};

struct Figures {
  double median, p90;
};

template <typename Work> Figures time(long frames, Work work) {
  std::vector<double> us;
  us.reserve(static_cast<size_t>(frames));
  for (long k = 0; k < frames; k++) {
    const auto start = std::chrono::steady_clock::now();
    work();
    const auto end = std::chrono::steady_clock::now();
    us.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  std::sort(us.begin(), us.end());
  const auto at = [&](double q) {
    return us[std::min(us.size() - 1, static_cast<size_t>(q * static_cast<double>(us.size())))];
  };
  return {at(0.5), at(0.9)};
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
             "compare between machines.\n",
};

int benchCommand(const Arguments& args) {
  const long frames = parseWhole(args.get("--frames", "1000"), "--frames", 1, 1000000);
  setUpFrame(args);
  const int ct = currentTriangle(eye);
  canvasMuted = 1;
  const Figures sweep = time(frames, [ct] {
    if (ct != -1) sweepTriangle(ct);
  });
  canvasMuted = 0;
  const Figures frame = time(frames, [] { drawFrame(); });
  // Written to the canvas itself, which the clock's calls may read, so the
  // compiler keeps every one.
  const Figures floor = time(frames, [] { std::memset(canvas, 0, sizeof canvas); });
  const double ratio = frame.median / std::max(floor.median, 1e-3);
  if (args.has("--json")) {
    std::printf("{%s, \"frames\": %ld, \"sweep_us\": {\"median\": %.3f, \"p90\": %.3f}, "
                "\"frame_us\": {\"median\": %.3f, \"p90\": %.3f}, \"memset_us\": {\"median\": %.3f, \"p90\": %.3f}, "
                "\"frame_x_memset\": %.3f}\n",
                jsonFormat("bench", 1).c_str(), frames, sweep.median, sweep.p90, frame.median, frame.p90, floor.median,
                floor.p90, ratio);
  } else {
    std::printf("%ld frames, eye at (%g, %g), %s\n", frames, static_cast<double>(eye.x), static_cast<double>(eye.y),
                ct == -1 ? "in no triangle" : ("in triangle " + std::to_string(ct)).c_str());
    std::printf("sweep alone:  median %9.3f us, 90th percentile %9.3f us\n", sweep.median, sweep.p90);
    std::printf("whole frame:  median %9.3f us, 90th percentile %9.3f us, %.1f x a memset of the canvas\n",
                frame.median, frame.p90, ratio);
    std::printf("memset:       median %9.3f us, 90th percentile %9.3f us\n", floor.median, floor.p90);
  }
  return 0;
}
