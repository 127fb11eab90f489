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

// The exact sign when the filter below cannot tell: for side() only.
[[gnu::cold]] int sideByExpansion(Vec2D p, Vec2D a, Vec2D b);

// +1 when p lies strictly left of the walk from a to b in the sense of
// left(p, a, b), -1 when strictly right, 0 when the three are collinear
// (including a == b). Precondition: all coordinates finite. Inline, since
// the sound sweep asks it at every open edge: almost always the filter
// decides, in a few instructions.
inline int side(Vec2D p, Vec2D a, Vec2D b) {
  // (p - a) x (b - a) in double first; when it is far from zero compared
  // with what rounding can do, its sign is the answer (Shewchuk's bound).
  const double detLeft = (double(p.x) - a.x) * (double(b.y) - a.y);
  const double detRight = (double(p.y) - a.y) * (double(b.x) - a.x);
  const double det = detLeft - detRight;
  constexpr double epsilon = 0x1p-53;
  const double bound =
      (3.0 + 16.0 * epsilon) * epsilon * ((detLeft < 0 ? -detLeft : detLeft) + (detRight < 0 ? -detRight : detRight));
  if (__builtin_expect(det > bound, 1)) return 1;
  if (__builtin_expect(det < -bound, 1)) return -1;
  // Two cases the filter leaves that need no expansion: both products zero,
  // which happens only when differences are exactly zero (floats that
  // differ differ by 2^-149 at least, and such products cannot underflow in
  // double), and p at b, where the truth asks whether a ray turns from a
  // vertex to itself.
  if ((detLeft == 0 && detRight == 0) || (p.x == b.x && p.y == b.y)) return 0;
  return sideByExpansion(p, a, b);
}

// side(), kept out of line: for a caller whose hot loop its inlined code
// would crowd, and which reaches it only when a float filter cannot tell.
[[gnu::cold]] int sideOutOfLine(Vec2D p, Vec2D a, Vec2D b);
