// The sweep beside CGAL's exact triangular-expansion visibility, at the same
// eyes of the same worlds, in one run: the ratio is the figure. CGAL is an
// optional dependency of the benchmarks only (libcgal-dev).
#include <CGAL/Arr_naive_point_location.h>
#include <CGAL/Arr_segment_traits_2.h>
#include <CGAL/Arrangement_2.h>
#include <CGAL/Exact_predicates_exact_constructions_kernel.h>
#include <CGAL/Triangular_expansion_visibility_2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <utility>

#include "app/frame.h"
#include "bench/bench_support.h"
#include "canvas/canvas.h"
#include "meshes/maze.h"
#include "meshes/stress_worlds.h"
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

// An eye of the lattice that lies in a triangle, and CGAL's face for it.
struct Eye {
  Vec2D at;
  int triangle;
  Kernel::Point_2 q;
  Arrangement::Face_const_handle face;
};

std::vector<Eye> eyesInTheMesh(const Arrangement& walls) {
  CGAL::Arr_naive_point_location<Arrangement> locate(walls);
  std::vector<Eye> eyes;
  for (const Vec2D at : latticeEyes(12)) {
    const int ct = currentTriangle(at);
    const Kernel::Point_2 q(at.x, at.y);
    const auto where = locate.locate(q);
    const auto* face = boost::get<Arrangement::Face_const_handle>(&where);
    if (ct == -1 || !face || (*face)->is_unbounded()) continue;
    eyes.push_back({at, ct, q, *face});
  }
  return eyes;
}

// One pass of work over every eye, each once, in order: seconds per eye.
template <typename Work> double perEye(const std::vector<Eye>& eyes, Work work) {
  const auto start = std::chrono::steady_clock::now();
  for (const Eye& e : eyes) work(e);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
         static_cast<double>(std::max<size_t>(1, eyes.size()));
}

// The median of a handful of figures, and their least and greatest.
struct Spread {
  double median, low, high;
};
Spread spreadOf(std::vector<double> figures) {
  std::sort(figures.begin(), figures.end());
  return {figures[figures.size() / 2], figures.front(), figures.back()};
}

constexpr int repetitions = 15;

// At each eye of the lattice that lies in a triangle, the designed sweep
// alone (no pixels, as the program computes a frame), the sound one, our
// exact truth and CGAL's visibility polygon: each method takes one pass
// over the eyes in the same order, after one untimed pass of each to warm
// caches alike. The ratios are taken pass by pass, then the median of the
// repetitions is given with their range.
void sweepAgainstCgal(benchmark::State& state, const std::string& text) {
  load(text, state);
  Arrangement walls;
  wallArrangement(walls);
  const Visibility cgal(walls);
  const std::vector<Eye> eyes = eyesInTheMesh(walls);
  const auto sweep = [](const Eye& e) { // whichever sweep is chosen
    eye = e.at;
    sweepTriangle(e.triangle);
  };
  // A pass of the sound sweep: chosen once for the pass, as the program does.
  const auto soundPass = [&eyes, &sweep] {
    chooseSweep(SweepKind::sound);
    const double seconds = perEye(eyes, sweep);
    chooseSweep(SweepKind::designed);
    return seconds;
  };
  const auto truth = [](const Eye& e) { benchmark::DoNotOptimize(computeVisibility(e.at).pieces.size()); };
  const auto exact = [&cgal](const Eye& e) {
    Arrangement seen;
    cgal.compute_visibility(e.q, e.face, seen);
    benchmark::DoNotOptimize(seen.number_of_edges());
  };
  std::vector<double> cgalUs, sweepX, soundX, truthX;
  for (auto _ : state) {
    canvasMuted = 1;
    perEye(eyes, sweep), soundPass(), perEye(eyes, truth), perEye(eyes, exact);
    for (int r = 0; r < repetitions; r++) {
      const double d = perEye(eyes, sweep), s = soundPass(), t = perEye(eyes, truth);
      const double c = perEye(eyes, exact);
      cgalUs.push_back(c * 1e6), sweepX.push_back(d / c), soundX.push_back(s / c), truthX.push_back(t / c);
    }
    canvasMuted = 0;
  }
  state.counters["eyes"] = static_cast<double>(eyes.size());
  state.counters["cgal_us"] = spreadOf(cgalUs).median;
  const std::pair<const char*, const std::vector<double>*> ratios[] = {
      {"x_cgal", &sweepX}, {"sound_x_cgal", &soundX}, {"truth_x_cgal", &truthX}};
  for (const auto& [name, figures] : ratios) {
    const Spread s = spreadOf(*figures);
    state.counters[name] = s.median;
    state.counters[std::string(name) + "_low"] = s.low;
    state.counters[std::string(name) + "_high"] = s.high;
  }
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
