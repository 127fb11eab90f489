/*
 * Loads a world into the shared mesh arrays for a benchmark, reads files whole, and times bare
 * canvas fills.
 */
#include "bench/bench_support.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "canvas/canvas.h"
#include "canvas/canvas_record.h"
#include "view/draw.h"
#include "world/text/reader.h"
#include "world/topology.h"

void load(const std::string& text, benchmark::State& state, float scale) {
  if (!readWorldText(text).ok) state.SkipWithError("world refused");
  for (int k = 0; k < vCount; k++) v[k] = Vec2D(v[k].x * scale, v[k].y * scale);
  computeNeighbors();
  correctWalls();
  // Not multiplied by scale, so at scale 2 the eye sits elsewhere relative to the walls.
  eye = Vec2D(15, 55);
  graphicsMode();
}

std::string fileText(const char* path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

double memsetSeconds() {
  std::vector<double> times;
  for (int k = 0; k < 201; k++) {
    const auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < 20; r++) {
      std::memset(canvas, r & 15, sizeof canvas);
      // Makes the compiler assume the canvas is read, so no fill is dropped as overwritten.
      benchmark::ClobberMemory();
    }
    times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 20);
  }
  noteAllUnshown();
  // Of 201 samples, index 100 has 100 on either side; nth_element places it without a full sort.
  std::nth_element(times.begin(), times.begin() + 100, times.end());
  return times[100];
}
