// What a frame costs: the sweep alone (told to a counting observer, with
// no pixels drawn) and a whole frame into the canvas.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/frame.h"
#include "bench/bench_support.h"
#include "canvas/canvas.h"
#include "canvas/canvas_record.h"
#include "canvas/shown_canvas.h"
#include "meshes/stress_worlds.h"
#include "view/draw.h"
#include "view/sweep.h"
#include "world/locate.h"
#include "world/soundness.h"

namespace {

const std::string exampleWorld = "10,40\n50,40\n50,80\n10,80\n-1,-1\n0,2,1,0,1,1\n0,3,2,1,1,0\n-1,-1,-1,-1,-1,-1\n";

long columns = 0, sweepCalls = 0;
void countColumn(void*, Vec2D) { columns++; }
void countSweepCall(void*, Edge, Vec2D, int, SweepCase) { sweepCalls++; }

void sweepAlone(benchmark::State& state, const std::string& text) {
  load(text, state);
  const int ct = currentTriangle(eye);
  const SweepObserver counter{nullptr, countSweepCall, countColumn, nullptr};
  sweepObserver = &counter;
  canvasMuted = 1;
  columns = 0, sweepCalls = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) sweepTriangle(ct);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  canvasMuted = 0;
  sweepObserver = nullptr;
  state.counters["columns"] = benchmark::Counter(static_cast<double>(columns), benchmark::Counter::kAvgIterations);
  // Per call of the recursion, columns included in their call's share.
  state.counters["ns_per_call"] = seconds * 1e9 / static_cast<double>(std::max(1L, sweepCalls));
}

// The same with no observer, as the program runs it: the hook's own cost is
// the difference.
void sweepUnobserved(benchmark::State& state, const std::string& text) {
  load(text, state);
  const int ct = currentTriangle(eye);
  canvasMuted = 1;
  for (auto _ : state) sweepTriangle(ct);
  canvasMuted = 0;
}

// Frames drawn while state runs; the frame's time as a multiple of a
// memset of the canvas measured in the same run.
void timeFrames(benchmark::State& state) {
  const double floor = memsetSeconds();
  const unsigned long callsBefore = canvasChanges;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    drawFrame();
    benchmark::DoNotOptimize(canvas[240][320]);
  }
  const double frame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                       static_cast<double>(state.iterations());
  const double drawingCalls =
      static_cast<double>(canvasChanges - callsBefore) / static_cast<double>(std::max<long>(1, state.iterations()));
  state.counters["x_memset"] = frame / floor;
  // Per call of the screen's drawing functions (line, circle, fill, clear).
  state.counters["drawing_calls"] = drawingCalls;
  state.counters["ns_per_drawing_call"] = frame * 1e9 / std::max(1.0, drawingCalls);
}

void wholeFrame(benchmark::State& state, const std::string& text) {
  load(text, state);
  timeFrames(state);
}

// Finding what a step of the eye changed, as the window does before it
// sends anything: where the canvas recorded drawing (recorded), or over
// every pixel as before the record was kept (everywhere). x_frame is the
// finding as a multiple of drawing the frame itself, in the same run.
void changeFinding(benchmark::State& state, const std::string& text, bool everywhere) {
  load(text, state);
  const Vec2D steps[2] = {Vec2D(15, 55), Vec2D(17, 55)};
  double drawing = 0, finding = 0;
  long k = 0;
  drawFrame();
  markCanvasShown();
  for (auto _ : state) {
    eye = steps[k++ & 1];
    const auto start = std::chrono::steady_clock::now();
    drawFrame();
    const auto drawn = std::chrono::steady_clock::now();
    if (everywhere) noteAllUnshown();
    benchmark::DoNotOptimize(changedParts(128, 8, 32));
    const auto found = std::chrono::steady_clock::now();
    drawing += std::chrono::duration<double>(drawn - start).count();
    finding += std::chrono::duration<double>(found - drawn).count();
  }
  const double n = static_cast<double>(std::max<long>(1, k));
  state.counters["finding_us"] = finding / n * 1e6;
  state.counters["drawing_us"] = drawing / n * 1e6;
  state.counters["x_frame"] = finding / std::max(drawing, 1e-12);
}

// The eye that makes the frame do the most (calls and columns, as counted
// by the observer), of a lattice over the world and the points three
// quarters along each wall, where walls are seen almost end-on.
long work = 0;
void countCall(void*, Edge, Vec2D, int, SweepCase) { work++; }
void countSample(void*, Vec2D) { work++; }
Vec2D busiestEye() {
  const SweepObserver counter{nullptr, countCall, countSample, nullptr};
  sweepObserver = &counter;
  std::vector<Vec2D> eyes = latticeEyes(24);
  const std::vector<Vec2D> onWalls = eyesAlongWalls();
  eyes.insert(eyes.end(), onWalls.begin(), onWalls.end());
  Vec2D busiest(15, 55);
  long most = -1;
  for (const Vec2D at : eyes) {
    eye = at;
    work = 0;
    drawFrame();
    if (work > most) most = work, busiest = eye;
  }
  sweepObserver = nullptr;
  return busiest;
}

// A whole frame from the busiest eye of a world built to be hard.
void worstFrame(benchmark::State& state, const std::string& text, float scale) {
  load(text, state, scale);
  eye = busiestEye();
  timeFrames(state);
  state.counters["sound"] = linkedMeshSound;
}

// The hardest worlds within the tables: sound ones that make the sweep
// work hardest, and the fuzzer's broken tangle at capacity, also scaled up
// so that its triangles cover the screen.
BENCHMARK_CAPTURE(worstFrame, openHallFillingTheScreen, hallWorld(11, 7, Vec2D(0, 0), 11, 0.3f, 2), 1);
BENCHMARK_CAPTURE(worstFrame, openHallAtCapacity, hallWorld(9, 9, Vec2D(5, 5), 10, 0.3f, 1), 1);
BENCHMARK_CAPTURE(worstFrame, fanFarLargerThanTheScreen, fanWorld(99, Vec2D(64, 48), 6000, 5), 1);
BENCHMARK_CAPTURE(worstFrame, fanSeenFromItsWalls, fanWorld(40, Vec2D(64.3f, 48.1f), 100, 3), 1);
BENCHMARK_CAPTURE(worstFrame, longCorridor, corridorWorld(49, Vec2D(1, 40), 100), 1);
BENCHMARK_CAPTURE(worstFrame, brokenTangleAtCapacity,
                  paddedToCapacity(fileText(REGRESSIONS_DIR "/fuzz-timeout-calls.txt")), 1);
BENCHMARK_CAPTURE(worstFrame, brokenTangleAtCapacityScaled,
                  paddedToCapacity(fileText(REGRESSIONS_DIR "/fuzz-timeout-calls.txt")), 4);

BENCHMARK_CAPTURE(sweepAlone, example, exampleWorld);
BENCHMARK_CAPTURE(sweepAlone, fullMaze, capacityMaze());
BENCHMARK_CAPTURE(sweepUnobserved, example, exampleWorld);
BENCHMARK_CAPTURE(sweepUnobserved, fullMaze, capacityMaze());
BENCHMARK_CAPTURE(wholeFrame, example, exampleWorld);
BENCHMARK_CAPTURE(wholeFrame, fullMaze, capacityMaze());
BENCHMARK_CAPTURE(wholeFrame, demo, fileText(DEMO_WORLD));
BENCHMARK_CAPTURE(changeFinding, demoRecorded, fileText(DEMO_WORLD), false);
BENCHMARK_CAPTURE(changeFinding, demoEverywhere, fileText(DEMO_WORLD), true);
BENCHMARK_CAPTURE(changeFinding, exampleRecorded, exampleWorld, false);
BENCHMARK_CAPTURE(changeFinding, exampleEverywhere, exampleWorld, true);

} // namespace

BENCHMARK_MAIN();
