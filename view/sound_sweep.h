// The sound sweep: the designed sweep (sweep.h) restated so that it misses
// nothing the eye sees, fills nothing it does not and leaves no wall it
// sees without a column. The same observer and budget, and for the most
// part the same calls and columns; it differs in three places.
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
// - a wall is sampled through its wedge from the left bound to the clip
//   ray, and not at all when that wedge is empty. The samples start where
//   the sweep point is when it lies inside the wedge, as the designed
//   sweep's do; when it lags behind the left bound (a wall before ended at
//   its own end) or has passed the clip ray (the last step of a wall before
//   went past this narrower wedge too), from the bound. A start that the
//   float crossing rounds off the wall's segment (a few units in the last
//   place past an end, or far off where the ray runs almost along the wall)
//   is found again in double and kept to the segment; the first sample is
//   drawn even where rounding puts it on the clip ray of a very narrow
//   wedge; and samples stop at the segment's end, so that every wall seen
//   gets a column and none lands off its wall. These choose where columns
//   go, not which edges the sweep follows, and round as the designed
//   sweep's sampling does.
// The two are the same call for call and column for column on the worked
// examples. They are not in general: besides the frames where the designed
// sweep's point runs ahead of a far vertex, they part where a far vertex
// lies exactly on the ray through the sweep point, which the designed
// sweep's float test may put on either side (in the room of 2 x 2 cells
// seen from (49, 41) it splits at call 11 and calls again, through a wedge
// of no width, a wall drawn at call 7, where this one goes right), and
// where the designed sweep's columns run off a wall or miss one.
#pragma once

#include "world/world.h"

// As drawMaze: precondition likewise, and currentVec at the wedge's left end.
// What it promises needs front.tIdx to hold the eye by the exact test
// (visibility/region.h's triangleHolds): where the program's float point
// location names a triangle that does not (an eye a few units in the last
// place off the hub of a fan of many spokes), it may miss what the eye
// sees, as the designed sweep does there.
void drawMazeSound(Edge front, Vec2D clipVec);
