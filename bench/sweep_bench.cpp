// What a frame costs: the sweep alone (told to a counting observer, with
// no pixels drawn) and a whole frame into the canvas.
#include <benchmark/benchmark.h>

#include <string>

#include "app/frame.h"
#include "platform/canvas.h"
#include "tools/maze.h"
#include "view/draw.h"
#include "view/sweep.h"
#include "world/locate.h"
#include "world/reader.h"
#include "world/topology.h"

namespace {

const std::string exampleWorld = "10,40\n50,40\n50,80\n10,80\n-1,-1\n0,2,1,0,1,1\n0,3,2,1,1,0\n-1,-1,-1,-1,-1,-1\n";

// A maze at the tables' capacity: 100 vertices, 162 triangles, with rooms.
std::string fullMaze() {
  MazePlan plan;
  plan.cols = 9;
  plan.rows = 9;
  plan.cell = 10;
  plan.seed = 11;
  plan.loops = 30;
  return generateMaze(plan);
}

void load(const std::string& text, benchmark::State& state) {
  if (!readWorldText(text).ok) state.SkipWithError("world refused");
  computeNeighbors();
  correctWalls();
  eye = Vec2D(15, 55);
  graphicsMode();
}

long columns = 0;
void countColumn(void*, Vec2D) { columns++; }

void sweepAlone(benchmark::State& state, const std::string& text) {
  load(text, state);
  const int ct = currentTriangle(eye);
  const SweepObserver counter{nullptr, nullptr, countColumn, nullptr};
  sweepObserver = &counter;
  canvasMuted = 1;
  columns = 0;
  for (auto _ : state) sweepTriangle(ct);
  canvasMuted = 0;
  sweepObserver = nullptr;
  state.counters["columns"] = benchmark::Counter(static_cast<double>(columns), benchmark::Counter::kAvgIterations);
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

void wholeFrame(benchmark::State& state, const std::string& text) {
  load(text, state);
  for (auto _ : state) {
    drawFrame();
    benchmark::DoNotOptimize(canvas[240][320]);
  }
}

BENCHMARK_CAPTURE(sweepAlone, example, exampleWorld);
BENCHMARK_CAPTURE(sweepAlone, fullMaze, fullMaze());
BENCHMARK_CAPTURE(sweepUnobserved, example, exampleWorld);
BENCHMARK_CAPTURE(sweepUnobserved, fullMaze, fullMaze());
BENCHMARK_CAPTURE(wholeFrame, example, exampleWorld);
BENCHMARK_CAPTURE(wholeFrame, fullMaze, fullMaze());

} // namespace

BENCHMARK_MAIN();
