// shrink from the worst miss coverage finds, as trimaze-tool shrink does by
// default: on the worlds the gallery is made from (the demo, a 9 x 9 maze,
// a 6 x 4 maze with loops) and over generated mazes of six shapes, four
// seeds, with and without loops. The counters give what is left; the time
// is the shrink's alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "bench/bench_support.h"
#include "explorer/record/coverage.h"
#include "explorer/record/shrink.h"
#include "meshes/maze.h"

namespace {

std::string maze(int cols, int rows, std::uint32_t seed, int loops) {
  MazePlan plan;
  plan.cols = cols, plan.rows = rows, plan.seed = seed, plan.loops = loops;
  return generateMaze(plan);
}

Vec2D worstMiss() {
  bool tooMany = false;
  return coverEyes(keyLatticeInMesh(1000000, tooMany)).worst.eye;
}

void shrinkGalleryWorld(benchmark::State& state, const std::string& text) {
  load(text, state);
  const Vec2D at = worstMiss();
  ShrinkResult r;
  for (auto _ : state) {
    state.PauseTiming();
    load(text, state);
    state.ResumeTiming();
    r = shrinkToMiss(at);
  }
  state.counters["triangles_before"] = r.trianglesBefore;
  state.counters["triangles_left"] = r.trianglesAfter;
  state.counters["vertices_left"] = r.verticesAfter;
}

void shrinkGeneratedMazes(benchmark::State& state) {
  std::vector<std::string> mazes;
  for (const auto& [cols, rows] : {std::pair{5, 5}, {7, 7}, {9, 9}, {6, 4}, {8, 3}, {3, 9}})
    for (std::uint32_t seed = 1; seed <= 4; seed++)
      for (const int loops : {0, 3}) mazes.push_back(maze(cols, rows, seed, loops));
  int most = 0, total = 0, shrunk = 0;
  double slowest = 0;
  for (auto _ : state) {
    most = total = shrunk = 0, slowest = 0;
    for (const std::string& text : mazes) {
      state.PauseTiming();
      load(text, state);
      const Vec2D at = worstMiss();
      load(text, state);
      state.ResumeTiming();
      const auto start = std::chrono::steady_clock::now();
      const ShrinkResult r = shrinkToMiss(at);
      slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      if (!r.found) continue;
      most = std::max(most, r.trianglesAfter), total += r.trianglesAfter, shrunk++;
    }
  }
  state.counters["mazes"] = shrunk;
  state.counters["most_triangles_left"] = most;
  state.counters["mean_triangles_left"] = shrunk ? static_cast<double>(total) / shrunk : 0;
  state.counters["slowest_ms"] = slowest * 1000;
}

BENCHMARK_CAPTURE(shrinkGalleryWorld, demo, fileText(DEMO_WORLD))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(shrinkGalleryWorld, maze9x9, maze(9, 9, 1, 0))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(shrinkGalleryWorld, maze6x4loops3, maze(6, 4, 1, 3))->Unit(benchmark::kMillisecond);
BENCHMARK(shrinkGeneratedMazes)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
