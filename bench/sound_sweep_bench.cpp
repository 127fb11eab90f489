// The sound sweep against the designed one over the key positions, 21
// rounds in an iteration (figures/sound_figure.h says how). Target: the
// sound sweep at most 1.1x, per call (it makes the calls the designed one skips where that misses).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_support.h"
#include "figures/sound_figure.h"
#include "meshes/maze.h"
#include "meshes/stress_worlds.h"

namespace {

void soundAgainstDesigned(benchmark::State& state, const std::string& text) {
  load(text, state);
  const std::vector<Vec2D> eyes = keyPositionsUpTo(1000000);
  SoundAgainstDesigned found;
  for (auto _ : state) found = ::soundAgainstDesigned(eyes, 21);
  state.counters["sound_calls_x_designed"] = found.callRatio;
  state.counters["per_call_sound_x_designed"] = found.perCall;
  state.counters["eyes"] = static_cast<double>(eyes.size());
  state.counters["sound_x_designed_median"] = found.median;
  state.counters["sound_x_designed_min"] = found.min;
  state.counters["sound_x_designed_max"] = found.max;
}

std::string maze(int cols, int rows, int loops) {
  MazePlan plan;
  plan.cols = cols, plan.rows = rows, plan.seed = 1, plan.loops = loops;
  return generateMaze(plan);
}

BENCHMARK_CAPTURE(soundAgainstDesigned, demo, fileText(DEMO_WORLD))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(soundAgainstDesigned, maze9x9, maze(9, 9, 0))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(soundAgainstDesigned, capacityMaze, capacityMaze())->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
