// Orientation of three points, decided exactly for every finite float input.
//
// Decisions only: nothing here rounds. The plain float test left() in
// world.h rounds each difference and product, and a double version still
// rounds the difference of two floats of very different magnitude (2 minus
// 2^-60 is 2 in double), so both can call a point on the line, or on the
// wrong side of it. Here each product of two floats is exact in double (24
// + 24 significant bits, exponents far from double's limits), and their sum
// is taken exactly as a floating-point expansion.
#pragma once

#include "world/world.h"

// +1 when p lies strictly left of the walk from a to b in the sense of
// left(p, a, b), -1 when strictly right, 0 when the three are collinear
// (including a == b). Precondition: all coordinates finite.
int side(Vec2D p, Vec2D a, Vec2D b);
