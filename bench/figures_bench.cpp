// The figures trimaze-tool bench gives, for the worlds they are set for,
// each measured in one run: a frame against its floor P (the kept map
// copied, then each pixel where the frame differs written once; target
// 1.5x), the sound sweep against the designed one per call over the key
// positions (target 1.1x), and the median explorer update with the truth on
// (target 4 ms).
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "figures/explorer_figure.h"
#include "figures/frame_floor.h"
#include "figures/sound_figure.h"
#include "meshes/stress_worlds.h"

namespace {

void figuresOf(benchmark::State& state, const std::string& text) {
  load(text, state);
  for (auto _ : state) {
    const FrameAgainstFloor frame = frameAgainstFloor(2000);
    state.counters["frame_x_floor_p"] = frame.ratio();
    state.counters["frame_us"] = frame.frameUs.median;
    state.counters["floor_p_us"] = frame.floorUs.median;
    state.counters["floor_p_pixels"] = static_cast<double>(frame.pixels);
    state.counters["sound_x_designed"] = soundAgainstDesigned(keyPositionsUpTo(1000000), 21).perCall;
    state.counters["explorer_update_ms"] = explorerUpdateMs(eye, 51);
  }
}

const std::string exampleWorld = "10,40\n50,40\n50,80\n10,80\n-1,-1\n0,2,1,0,1,1\n0,3,2,1,1,0\n-1,-1,-1,-1,-1,-1\n";

BENCHMARK_CAPTURE(figuresOf, demo, fileText(DEMO_WORLD))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(figuresOf, capacityMaze, capacityMaze())->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(figuresOf, example, exampleWorld)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
