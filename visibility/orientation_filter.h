// The orientation of three points decided in float first: the same sign
// as side() (exact.h) for every finite float input, in the few float
// instructions of the plain test left() (world.h) and a bound, handing
// only the cases near the line on to side(), which decides them in double
// and then exactly.
//
// The bound. Let u = 2^-24, the unit roundoff of float, and let the float
// operations round to nearest in float itself (FLT_EVAL_METHOD 0, no fused
// multiply-add: -ffp-contract=off) with gradual underflow. Computed are
//   l = (px - ax) * (by - ay),  r = (py - ay) * (bx - ax),  det = l - r,
//   bound = E * (|l| + |r|) + T,  E = 4u + 32u^2,  T = 2^-126 (FLT_MIN),
// and the exact determinant is D = (px - ax)(by - ay) - (py - ay)(bx - ax).
// If det > bound then D > 0, and if det < -bound then D < 0.
//
// Proof. A float sum or difference is x(1 + d) of its exact value x with
// |d| <= u (one that falls below the normal range is exact); a product is
// x(1 + d) + e with |d| <= u and |e| <= h = 2^-150, half the smallest
// subnormal (Higham, Accuracy and Stability of Numerical Algorithms, 2.1).
// An overflow anywhere makes det, or |l| + |r| and so the bound, infinite
// or NaN, and neither comparison then holds; so assume none.
// 1. The two differences in l and its product give l = L(1 + t) + e, L the
//    exact (px - ax)(by - ay), |t| <= g = (1 + u)^3 - 1 = 3u + 3u^2 + u^3,
//    |e| <= h. So |L| <= (|l| + h) / (1 - g) and |l - L| <= g|L| + h; the
//    same for r and R = (py - ay)(bx - ax).
// 2. det = (l - r)(1 + d), so |det - (l - r)| <= u(|l| + |r|).
// 3. With S = |l| + |r|: |det - D| <= |det - (l - r)| + |l - L| + |r - R|
//    <= (u + g / (1 - g)) S + 2h / (1 - g) = K S + A.
// 4. The bound as computed: the sum is at least S(1 - u), the product with
//    E at least E S (1 - u)^2 - h, the sum with T at least
//    E (1 - u)^3 S + (T - h)(1 - u). Since E (1 - u)^3 >= K (E must exceed
//    about 4u + 24u^2) and (T - h)(1 - u) >= A (A is about 2h), the bound
//    is at least |det - D|.
// 5. So det > bound gives det > |det - D|, hence D > 0; and likewise for
//    det < -bound. QED. (Any sign it gives is side()'s, exactly.)
//
// One bound for many tests. Let every difference p - a and b - a that the
// tests take be at most X + A in each coordinate, where X bounds the size
// of every p and b and A that of every a; and let R = fl(X + A) and
// Q = fl(R * R). Each difference as float rounds it is at most R in size
// (rounding is monotonic and |p.x - a.x| <= X + A), so |l| and |r| are each
// at most Q, and E (|l| + |r|) + T <= 2 E Q + T. The shared bound is
// B = fl(fl(c Q) + 4T) with c = 2^-21 (1 + 2^-20), a float above
// 2E (1 + 2^-22): the product then loses less than that margin, and the
// sum less than the extra 3T, so B >= 2 E Q + T and the proof above holds
// with B for the bound. An infinite X or A gives an infinite B, which
// decides nothing.
//
// What reaches side() after it: points within about 4u of the line in the
// products' scale (collinear or nearly so: a far vertex on a vertex
// direction, common on a grid), and products below FLT_MIN in size.
#pragma once

#include <cfloat>
#include <cmath>

#include "visibility/exact.h"

static_assert(FLT_EVAL_METHOD == 0, "the bound needs float arithmetic done in float");

// What the filter computes: det and its bound, as above.
struct FloatOrientation {
  float det, bound;
};
inline FloatOrientation floatOrientation(Vec2D p, Vec2D a, Vec2D b) {
  constexpr float u = 0x1p-24f;
  constexpr float factor = 4 * u + 32 * u * u; // E above, exactly a float
  const float l = (p.x - a.x) * (b.y - a.y);
  const float r = (p.y - a.y) * (b.x - a.x);
  return {l - r, factor * (std::fabs(l) + std::fabs(r)) + FLT_MIN};
}

// The float filter alone: +1 or -1 when the bound decides, as side(p, a,
// b) would, and 0 when it cannot tell. Precondition: all coordinates finite.
inline int floatSide(Vec2D p, Vec2D a, Vec2D b) {
  const FloatOrientation o = floatOrientation(p, a, b);
  return (o.det > o.bound) - (o.det < -o.bound);
}

// side(p, a, b), the float filter first. The same precondition. The sign
// is read straight from det, and the bound only decides whether to trust
// it, in a branch that is almost never taken: a caller branching on the
// answer then waits for det alone, as it would for left().
inline int filteredSide(Vec2D p, Vec2D a, Vec2D b) {
  const FloatOrientation o = floatOrientation(p, a, b);
  if (__builtin_expect(!(std::fabs(o.det) > o.bound), 0)) return side(p, a, b);
  return o.det > 0 ? 1 : -1;
}

// B above, for differences of at most X + A in each coordinate
// (precondition: both at least zero).
inline float sharedBound(float x, float a) {
  constexpr float c = 0x1p-21f + 0x1p-41f;
  const float r = x + a;
  return c * (r * r) + 4 * FLT_MIN;
}

// filteredSide with a bound from sharedBound, which takes the place of the
// one worked out per test. Precondition: as filteredSide's, and every
// difference the test takes within the bound's reach.
inline int filteredSideWithin(Vec2D p, Vec2D a, Vec2D b, float bound) {
  const float det = (p.x - a.x) * (b.y - a.y) - (p.y - a.y) * (b.x - a.x); // det, exactly as above
  if (det > bound) return 1;
  if (__builtin_expect(det < -bound, 1)) return -1;
  return sideOutOfLine(p, a, b);
}
