// Which sweep the frames run: the designed one (sweep.h), trimaze's own and
// the default, or the sound one (sound_sweep.h). Chosen once, before the
// frames; the choice costs a call through a pointer per sweep, nothing in
// the sweep itself.
#pragma once

#include <string>

#include "world/world.h"

enum class SweepKind { designed, sound };

void chooseSweep(SweepKind kind);
SweepKind chosenSweep();

// The chosen sweep through front: drawMaze or drawMazeSound.
void sweepThrough(Edge front, Vec2D clipVec);

// "designed" or "sound", and back; false for any other name.
const char* sweepKindName(SweepKind kind);
bool sweepKindNamed(const std::string& name, SweepKind& kind);
