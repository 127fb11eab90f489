// The sound sweep: the designed sweep (sweep.h) restated so that it misses
// nothing the eye sees and fills nothing it does not. Same calls, same
// columns, same observer and budget; it differs in three places.
//
// The designed sweep takes the sweep point currentVec for the left bound of
// the wedge still to draw. After a wall that point lies where the wall's
// sampling stopped: up to a sample step past the wall's end direction, the
// clip point. At the next open edge a far vertex between the true bound and
// that point is taken as passed, only the right edge is followed, and what
// lies through the left edge is lost. So here:
// - beside the sweep point the sweep keeps the wedge's true left bound, a
//   vertex direction: the start's second vertex at each sweep start, the
//   clip point after every wall;
// - "the far vertex is passed" is decided against that bound, and "inside
//   the wedge" against the clip point, both by the exact side() of
//   visibility/exact.h (a vertex on the bound counts as passed, one on the
//   clip ray as outside, as the designed sweep's left() has it);
// - a wall whose wedge the sweep point has already passed (it lies on or
//   right of the clip ray) is not sampled and leaves the sweep point where
//   it is; a sweep point that lags behind the left bound (a wall before it
//   ended at its own end) gives way to the bound as the ray that meets the
//   wall; and a wall is sampled only while its samples lie on its segment,
//   so that no column lands off the wall, and not at all when that ray
//   runs along its line. These choose where columns go, not which edges
//   the sweep follows, and round as the designed sweep's sampling does.
// The two agree call for call on every frame where the sweep point never
// runs ahead of a far vertex.
#pragma once

#include "world/world.h"

// As drawMaze: precondition likewise, and currentVec at the wedge's left end.
void drawMazeSound(Edge front, Vec2D clipVec);
