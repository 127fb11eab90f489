// What the truth costs: the exact visible region of one frame, the sweep
// set against it at one eye, and coverage runs over every key position.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/bench_support.h"
#include "explorer/record/coverage.h"
#include "meshes/maze.h"
#include "meshes/stress_worlds.h"
#include "visibility/region.h"

namespace {

// The eye whose truth has the most pieces, of the key positions.
Vec2D richestEye(const std::vector<Vec2D>& eyes) {
  Vec2D richest(15, 55);
  size_t most = 0;
  Visibility truth; // one record from eye to eye
  for (const Vec2D at : eyes) {
    computeVisibility(at, truth);
    const size_t pieces = truth.pieces.size();
    if (pieces > most) most = pieces, richest = at;
  }
  return richest;
}

std::vector<Vec2D> keyPositions(benchmark::State& state) {
  bool tooMany = false;
  std::vector<Vec2D> eyes = keyLatticeInMesh(1000000, tooMany);
  if (tooMany || eyes.empty()) state.SkipWithError("no key positions");
  return eyes;
}

// The truth of one frame from the start and from the eye that sees most.
void truthOfOneFrame(benchmark::State& state, const std::string& text, bool richest) {
  load(text, state);
  const Vec2D at = richest ? richestEye(keyPositions(state)) : Vec2D(15, 55);
  const double floor = memsetSeconds();
  size_t pieces = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    const Visibility truth = computeVisibility(at);
    pieces = truth.pieces.size();
    benchmark::DoNotOptimize(truth.visible.data());
  }
  const double each = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                      static_cast<double>(state.iterations());
  state.counters["pieces"] = static_cast<double>(pieces);
  state.counters["x_memset"] = each / floor;
}

// Every key position: the sweep (muted) and the truth compared at each.
void coverage(benchmark::State& state, const std::string& text) {
  load(text, state);
  const std::vector<Vec2D> eyes = keyPositions(state);
  CoverageReport report;
  for (auto _ : state) report = coverEyes(eyes);
  state.counters["eyes"] = report.eyes;
  state.counters["missed"] = report.missed;
  state.counters["per_eye"] = benchmark::Counter(
      static_cast<double>(report.eyes), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

std::string maze(int cols, int rows) {
  MazePlan plan;
  plan.cols = cols, plan.rows = rows, plan.seed = 1;
  return generateMaze(plan);
}

BENCHMARK_CAPTURE(truthOfOneFrame, demoFromTheStart, fileText(DEMO_WORLD), false);
BENCHMARK_CAPTURE(truthOfOneFrame, demoRichestEye, fileText(DEMO_WORLD), true);
BENCHMARK_CAPTURE(truthOfOneFrame, capacityMazeRichestEye, capacityMaze(), true);
BENCHMARK_CAPTURE(coverage, demo, fileText(DEMO_WORLD))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(coverage, maze9x9, maze(9, 9))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(coverage, capacityMaze9x9WithRooms, capacityMaze())->Unit(benchmark::kMillisecond);

} // namespace
