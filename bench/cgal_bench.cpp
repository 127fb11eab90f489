// The sweep beside CGAL's exact triangular-expansion visibility, at the same
// eyes of the same worlds, in one run: the ratio is the figure. CGAL is an
// optional dependency of the benchmarks only (libcgal-dev).
#include <CGAL/Arr_naive_point_location.h>
#include <CGAL/Arr_segment_traits_2.h>
#include <CGAL/Arrangement_2.h>
#include <CGAL/Exact_predicates_exact_constructions_kernel.h>
#include <CGAL/Triangular_expansion_visibility_2.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <set>
#include <utility>

#include "app/frame.h"
#include "bench/bench_support.h"
#include "meshes/maze.h"
#include "meshes/stress_worlds.h"
#include "platform/canvas.h"
#include "view/sweep_choice.h"
#include "visibility/region.h"
#include "world/locate.h"

namespace {

using Kernel = CGAL::Exact_predicates_exact_constructions_kernel;
using Traits = CGAL::Arr_segment_traits_2<Kernel>;
using Arrangement = CGAL::Arrangement_2<Traits>;
using Visibility = CGAL::Triangular_expansion_visibility_2<Arrangement>;

// The world's walls, each once, as an arrangement of segments.
void wallArrangement(Arrangement& walls) {
  std::set<std::pair<int, int>> seen;
  std::vector<Traits::Curve_2> segments;
  for (int i = 0; i < tCount; i++)
    for (int k = 0; k < 3; k++) {
      const int a = t[i][k], b = t[i][(k + 1) % 3];
      if (!w[i][k] || !seen.insert({std::min(a, b), std::max(a, b)}).second) continue;
      segments.emplace_back(Kernel::Point_2(v[a].x, v[a].y), Kernel::Point_2(v[b].x, v[b].y));
    }
  CGAL::insert_non_intersecting_curves(walls, segments.begin(), segments.end());
}

template <typename Work> double secondsPerRun(Work work, int runs) {
  const auto start = std::chrono::steady_clock::now();
  for (int k = 0; k < runs; k++) work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / runs;
}

// At each eye of the lattice that lies in a triangle: the sweep alone (no
// pixels, as the program computes a frame), our exact truth, and CGAL's
// visibility polygon.
void sweepAgainstCgal(benchmark::State& state, const std::string& text) {
  load(text, state);
  Arrangement walls;
  wallArrangement(walls);
  const Visibility cgal(walls);
  CGAL::Arr_naive_point_location<Arrangement> locate(walls);
  double sweep = 0, sound = 0, exact = 0, truth = 0;
  int eyes = 0;
  for (auto _ : state) {
    sweep = sound = exact = truth = 0, eyes = 0;
    for (const Vec2D at : latticeEyes(12)) {
      const int ct = currentTriangle(at);
      const Kernel::Point_2 q(at.x, at.y);
      const auto where = locate.locate(q);
      const auto* face = boost::get<Arrangement::Face_const_handle>(&where);
      if (ct == -1 || !face || (*face)->is_unbounded()) continue;
      eye = at;
      canvasMuted = 1;
      sweep += secondsPerRun([ct] { sweepTriangle(ct); }, 20);
      chooseSweep(SweepKind::sound);
      sound += secondsPerRun([ct] { sweepTriangle(ct); }, 20);
      chooseSweep(SweepKind::designed);
      canvasMuted = 0;
      truth += secondsPerRun([at] { benchmark::DoNotOptimize(computeVisibility(at).pieces.size()); }, 20);
      exact += secondsPerRun(
          [&] {
            Arrangement seen;
            cgal.compute_visibility(q, *face, seen);
            benchmark::DoNotOptimize(seen.number_of_edges());
          },
          3);
      eyes++;
    }
  }
  state.counters["eyes"] = eyes;
  state.counters["sweep_us"] = sweep / std::max(1, eyes) * 1e6;
  state.counters["cgal_us"] = exact / std::max(1, eyes) * 1e6;
  state.counters["truth_us"] = truth / std::max(1, eyes) * 1e6;
  state.counters["x_cgal"] = sweep / std::max(exact, 1e-12);
  state.counters["sound_x_cgal"] = sound / std::max(exact, 1e-12);
  state.counters["truth_x_cgal"] = truth / std::max(exact, 1e-12);
}

std::string maze9x9() {
  MazePlan plan;
  plan.cols = 9, plan.rows = 9, plan.seed = 1;
  return generateMaze(plan);
}

BENCHMARK_CAPTURE(sweepAgainstCgal, demo, fileText(DEMO_WORLD))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sweepAgainstCgal, maze9x9, maze9x9())->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sweepAgainstCgal, capacityMaze9x9WithRooms, capacityMaze())
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
