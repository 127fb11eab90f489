// The sound sweep against the designed one: each over the same key
// positions, in the same order, each eye swept once a round (no pixels
// drawn), rounds alternating so that neither gets a warmer machine. Target:
// the sound sweep at most 1.1x, per call (it makes the calls the designed
// one skips where that misses).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/frame.h"
#include "bench/bench_support.h"
#include "canvas/canvas.h"
#include "explorer/record/coverage.h"
#include "meshes/maze.h"
#include "meshes/stress_worlds.h"
#include "view/sweep.h"
#include "view/sweep_choice.h"
#include "world/locate.h"

namespace {

double secondsToSweep(const std::vector<Vec2D>& eyes, SweepKind kind) {
  chooseSweep(kind);
  const auto start = std::chrono::steady_clock::now();
  for (const Vec2D at : eyes) {
    eye = at;
    const int ct = currentTriangle(at);
    if (ct >= 0) sweepTriangle(ct);
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

long calls = 0;
void countCall(void*, Edge, Vec2D, int, SweepCase) { calls++; }

// The calls a sweep makes over the eyes, counted in a pass of its own.
double callsOf(const std::vector<Vec2D>& eyes, SweepKind kind) {
  const SweepObserver counter{nullptr, countCall, nullptr, nullptr};
  sweepObserver = &counter;
  calls = 0;
  secondsToSweep(eyes, kind);
  sweepObserver = nullptr;
  return static_cast<double>(calls);
}

void soundAgainstDesigned(benchmark::State& state, const std::string& text) {
  load(text, state);
  bool tooMany = false;
  const std::vector<Vec2D> eyes = keyLatticeInMesh(1000000, tooMany);
  canvasMuted = 1;
  std::vector<double> ratios;
  for (auto _ : state) {
    const double designed = secondsToSweep(eyes, SweepKind::designed);
    const double sound = secondsToSweep(eyes, SweepKind::sound);
    ratios.push_back(sound / designed);
  }
  // Where the designed sweep misses, the sound one makes the calls it
  // skipped: per call, the two cost what their tests cost.
  const double callRatio = callsOf(eyes, SweepKind::sound) / callsOf(eyes, SweepKind::designed);
  canvasMuted = 0;
  chooseSweep(SweepKind::designed);
  std::sort(ratios.begin(), ratios.end());
  state.counters["sound_calls_x_designed"] = callRatio;
  state.counters["per_call_sound_x_designed"] = ratios[ratios.size() / 2] / callRatio;
  state.counters["eyes"] = static_cast<double>(eyes.size());
  state.counters["sound_x_designed_median"] = ratios[ratios.size() / 2];
  state.counters["sound_x_designed_min"] = ratios.front();
  state.counters["sound_x_designed_max"] = ratios.back();
}

std::string maze(int cols, int rows, int loops) {
  MazePlan plan;
  plan.cols = cols, plan.rows = rows, plan.seed = 1, plan.loops = loops;
  return generateMaze(plan);
}

BENCHMARK_CAPTURE(soundAgainstDesigned, demo, fileText(DEMO_WORLD))->Iterations(21)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(soundAgainstDesigned, maze9x9, maze(9, 9, 0))->Iterations(21)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(soundAgainstDesigned, capacityMaze, capacityMaze())->Iterations(21)->Unit(benchmark::kMillisecond);

} // namespace
