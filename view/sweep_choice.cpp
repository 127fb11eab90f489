/*
 * Holds the selected sweep both as a kind to report and as a function pointer to call, which
 * chooseSweep must change together.
 */
#include "view/sweep_choice.h"

#include "view/sound_sweep.h"
#include "view/sweep.h"

namespace {

SweepKind chosen = SweepKind::designed;
void (*sweep)(Edge, Vec2D) = drawMaze;

} // namespace

void chooseSweep(SweepKind kind) {
  chosen = kind;
  sweep = kind == SweepKind::sound ? drawMazeSound : drawMaze;
}

SweepKind chosenSweep() { return chosen; }

void sweepThrough(Edge front, Vec2D clipVec) { sweep(front, clipVec); }

const char* sweepKindName(SweepKind kind) { return kind == SweepKind::sound ? "sound" : "designed"; }

bool sweepKindNamed(const std::string& name, SweepKind& kind) {
  // An unknown name returns before kind is written, so the caller's value survives.
  if (name != "designed" && name != "sound") return false;
  kind = name == "sound" ? SweepKind::sound : SweepKind::designed;
  return true;
}
