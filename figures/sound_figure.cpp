/*
 * Sweeps the same eyes with both kinds of sweep, canvas muted, and divides the ratio of their
 * times by the ratio of their calls. The counting observer is installed only for the separate
 * counting passes, so it adds nothing to the timings. Eye, muting and observer are shared globals
 * that are put back afterwards.
 */
#include "figures/sound_figure.h"

#include <algorithm>
#include <chrono>

#include "app/frame.h"
#include "canvas/canvas.h"
#include "explorer/record/coverage.h"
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
    // An eye outside the mesh has no triangle to start from and is skipped.
    if (ct >= 0) sweepTriangle(ct);
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

long calls = 0;
void countCall(void*, Edge, Vec2D, int, SweepCase) { calls++; }

// The calls a sweep makes over the eyes.
double callsOf(const std::vector<Vec2D>& eyes, SweepKind kind) {
  const SweepObserver counter{nullptr, countCall, nullptr, nullptr};
  const SweepObserver* const before = sweepObserver;
  sweepObserver = &counter;
  calls = 0;
  secondsToSweep(eyes, kind);
  sweepObserver = before;
  return static_cast<double>(calls);
}

} // namespace

SoundAgainstDesigned soundAgainstDesigned(const std::vector<Vec2D>& eyes, int rounds) {
  const Vec2D eyeBefore = eye;
  const int mutedBefore = canvasMuted;
  canvasMuted = 1;
  std::vector<double> ratios;
  for (int k = 0; k < rounds; k++) {
    const double designed = secondsToSweep(eyes, SweepKind::designed);
    const double sound = secondsToSweep(eyes, SweepKind::sound);
    ratios.push_back(sound / std::max(designed, 1e-12));
  }
  SoundAgainstDesigned found;
  found.callRatio = callsOf(eyes, SweepKind::sound) / std::max(1.0, callsOf(eyes, SweepKind::designed));
  canvasMuted = mutedBefore;
  chooseSweep(SweepKind::designed);
  eye = eyeBefore;
  std::sort(ratios.begin(), ratios.end());
  // With an even number of rounds this is the upper of the middle two: index 2 of 4.
  found.median = ratios[ratios.size() / 2], found.min = ratios.front(), found.max = ratios.back();
  // A median time ratio of 1.5 with 1.2 times the calls gives 1.25 per call.
  found.perCall = found.median / found.callRatio;
  return found;
}

std::vector<Vec2D> keyPositionsUpTo(long most) {
  bool tooMany = false;
  std::vector<Vec2D> all = keyLatticeInMesh(1000000, tooMany);
  if (static_cast<long>(all.size()) <= most) return all;
  // Rounded up so that the result stays within most: 2500 positions and a most of 1000 give a step
  // of 3 and 834 kept, where a step of 2 would keep 1250.
  const size_t every = (all.size() + static_cast<size_t>(most) - 1) / static_cast<size_t>(most);
  std::vector<Vec2D> some;
  for (size_t k = 0; k < all.size(); k += every) some.push_back(all[k]);
  return some;
}
