// bench: what a frame of a world costs, sweep alone and whole.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/frame.h"
#include "canvas/canvas.h"
#include "canvas/canvas_record.h"
#include "figures/explorer_figure.h"
#include "figures/frame_floor.h"
#include "figures/sound_figure.h"
#include "figures/timing.h"
#include "tools/tool.h"
#include "view/draw.h"
#include "world/locate.h"

namespace {

// Times one world's frame against several yardsticks in a single run and prints the results as a
// table or as one JSON object. benchCommand sets up the world and the eye from the arguments, then
// takes the measurements one after another. They share program-wide state (the eye, the canvas,
// the muted flag and the chosen sweep), so their order counts. The canvas is muted only while the
// sweep alone is timed, and the chosen sweep is put back before the explorer's update is timed.
const Option benchOptions[] = {
    {.name = "--eye", .value = "X,Y", .help = "the eye's position (default 15,55)"},
    programSweepOption,
    {.name = "--frames", .value = "N", .help = "how many frames to time for each, 1 to 1000000 (default 1000)"},
    {.name = "--json",
     .help = "print the figures as one JSON object instead (\"format\": \"trimaze-bench 1\"; man trimaze-tool "
             "describes it)"},
};

// The figures beside the frame's: how many times each is taken.
long updatesToTime(long frames) { return std::min(frames, 51L); }
// The result is at most 21, so the cast to int loses nothing: --frames 1000 gives 21 rounds,
// --frames 5 gives 5.
int soundRounds(long frames) { return static_cast<int>(std::min(frames, 21L)); }

// null when there is no number.
std::string jsonRatio(double ratio, bool known) {
  // benchCommand holds a ratio of 0 when no key position could be swept; the flag turns that into
  // null, so a reader of the JSON does not take it for a measurement.
  if (!known) return "null";
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", ratio);
  return text;
}

} // namespace

// The text under about repeats limits the code holds elsewhere: 5000 key positions in
// benchCommand, 21 in soundRounds, 51 in updatesToTime. Change them together.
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
             "truth on (the median of min(N, 51)).\n",
};

int benchCommand(const Arguments& args) {
  const long frames = parseWhole(args.get("--frames", "1000"), "--frames", 1, 1000000);
  setUpFrame(args);
  // Looked up once, after setUpFrame and outside the timed lambda, so that the search for the
  // eye's triangle is not part of the sweep's time.
  const int ct = currentTriangle(eye);
  // The flag outlives the lambda: unless it is back at 0 before frameAgainstFloor, the whole
  // frames would be timed without their pixels too.
  canvasMuted = 1;
  const Spread sweep = timeEach(frames, [ct] {
    // In no triangle there is nothing to sweep; the timing still runs over an empty body, and the
    // sweep's figures come out near zero.
    if (ct != -1) sweepTriangle(ct);
  });
  canvasMuted = 0;
  const FrameAgainstFloor floorP = frameAgainstFloor(frames);
  // A reference into floorP, which lives to the end of the function, so the frame and its floor P
  // come from the same call.
  const Spread& frame = floorP.frameUs;
  // Written to the canvas itself, which the clock's calls may read, so the
  // compiler keeps every one.
  const Spread floor = timeEach(frames, [] { std::memset(canvas, 0, sizeof canvas); });
  // The memsets changed the whole canvas directly and not by drawing calls, so this follows the
  // last of them and comes before the later measurements.
  noteAllUnshown();
  // The divisor is held to at least 0.001 us, so a memset too quick for the clock cannot cause a
  // division by zero: 50 us over 0 gives 50000.
  const double ratio = frame.median / std::max(floor.median, 1e-3);
  const std::vector<Vec2D> keyEyes = keyPositionsUpTo(5000);
  // Also false for an empty list, so soundAgainstDesigned runs only when at least one position
  // lies in a triangle.
  const bool anySwept = std::any_of(keyEyes.begin(), keyEyes.end(), [](Vec2D at) { return currentTriangle(at) >= 0; });
  // Kept here and put back after the sound measurement, so that the explorer's update is timed
  // with the sweep chosen at the start.
  const SweepKind chosen = chosenSweep();
  const double sound = anySwept ? soundAgainstDesigned(keyEyes, soundRounds(frames)).perCall : 0;
  chooseSweep(chosen);
  const double updateMs = explorerUpdateMs(eye, updatesToTime(frames));
  if (args.has("--json")) {
    // sound_x_designed is printed as a string because it may be null; the other figures are always
    // numbers. The explorer's update is in milliseconds, the other times in microseconds.
    std::printf("{%s, \"frames\": %ld, \"sweep_us\": {\"median\": %.3f, \"p90\": %.3f}, "
                "\"frame_us\": {\"median\": %.3f, \"p90\": %.3f}, \"memset_us\": {\"median\": %.3f, \"p90\": %.3f}, "
                "\"frame_x_memset\": %.3f, \"floor_p_us\": {\"median\": %.3f, \"p90\": %.3f}, \"floor_p_pixels\": %ld, "
                "\"frame_x_floor_p\": %.3f, \"sound_x_designed\": %s, \"explorer_update_ms\": %.3f}\n",
                jsonFormat("bench", 1).c_str(), frames, sweep.median, sweep.p90, frame.median, frame.p90, floor.median,
                floor.p90, ratio, floorP.floorUs.median, floorP.floorUs.p90, floorP.pixels, floorP.ratio(),
                jsonRatio(sound, anySwept).c_str(), updateMs);
  } else {
    std::printf("%ld frames, eye at (%g, %g), %s\n", frames, static_cast<double>(eye.x), static_cast<double>(eye.y),
                ct == -1 ? "in no triangle" : ("in triangle " + std::to_string(ct)).c_str());
    std::printf("sweep alone:  median %9.3f us, 90th percentile %9.3f us\n", sweep.median, sweep.p90);
    std::printf("whole frame:  median %9.3f us, 90th percentile %9.3f us, %.1f x a memset of the canvas\n",
                frame.median, frame.p90, ratio);
    std::printf("memset:       median %9.3f us, 90th percentile %9.3f us\n", floor.median, floor.p90);
    std::printf("floor P:      median %9.3f us, 90th percentile %9.3f us, %ld pixels; the frame %.2f x P\n",
                floorP.floorUs.median, floorP.floorUs.p90, floorP.pixels, floorP.ratio());
    // The table drops this line when nothing was swept, where the JSON keeps its key with null.
    if (anySwept) std::printf("sound sweep:  %.3f x the designed one per call, over the key positions\n", sound);
    std::printf("explorer:     median update %.3f ms with the truth on\n", updateMs);
  }
  return 0;
}
