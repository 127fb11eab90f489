// Everything derived from a frame, on the worst worlds that can be built:
// one explorer update with every layer on (the sweep, the truth, the
// comparison and the picture), the mesh check, and coverage of every key
// position. The targets are 20 ms, 50 ms and 1 s.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "explorer/record/coverage.h"
#include "explorer/session/compose.h"
#include "explorer/session/session.h"
#include "meshes/mesh_check.h"
#include "meshes/stress_worlds.h"
#include "world/text/reader.h"

namespace {

void explorerUpdate(benchmark::State& state, const HostileWorld& world) {
  load(world.text, state);
  Explorer e = startExplorer("hostile", world.eye);
  e.shown.truth = e.playback.stepping = true;
  int calls = 0;
  for (auto _ : state) {
    placeEye(e, world.eye);
    e.playback.step = static_cast<int>(e.frame.record.calls.size()) / 2;
    benchmark::DoNotOptimize(composeExplorer(e).image.pixels.data());
    calls = static_cast<int>(e.frame.record.calls.size());
  }
  state.counters["calls"] = calls;
  state.counters["pieces"] = static_cast<double>(e.frame.truth.pieces.size());
  state.counters["columns"] = static_cast<double>(e.frame.columns.size());
}

void meshCheck(benchmark::State& state, const HostileWorld& world) {
  size_t findings = 0;
  for (auto _ : state) {
    WorldLines lines{};
    if (!readWorldText(world.text, &lines).ok) state.SkipWithError("world refused");
    findings = checkMesh(lines).size();
  }
  state.counters["findings"] = static_cast<double>(findings);
}

void coverage(benchmark::State& state, const HostileWorld& world) {
  load(world.text, state);
  bool tooMany = false;
  const std::vector<Vec2D> eyes = keyLatticeInMesh(1000000, tooMany);
  CoverageReport report;
  for (auto _ : state) report = coverEyes(eyes);
  state.counters["eyes"] = report.eyes;
}

const bool registered = [] {
  for (const HostileWorld& world :
       hostileWorlds(fileText(REGRESSIONS_DIR "/fuzz-timeout-calls.txt"), fileText(DEMO_WORLD))) {
    benchmark::RegisterBenchmark(("explorerUpdate/" + world.name).c_str(), explorerUpdate, world)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("meshCheck/" + world.name).c_str(), meshCheck, world)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("coverage/" + world.name).c_str(), coverage, world)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  }
  return true;
}();

} // namespace
