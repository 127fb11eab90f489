// The exact side test on triples that rounding gets wrong.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "visibility/exact.h"

namespace {

float power(int exponent) { return std::ldexp(1.0f, exponent); }

// The test as plain double arithmetic would do it: exact for floats of
// similar magnitude, not for a tiny one beside a large one.
int doubleSide(Vec2D p, Vec2D a, Vec2D b) {
  const double det = (double(p.x) - a.x) * (double(b.y) - a.y) - (double(p.y) - a.y) * (double(b.x) - a.x);
  return (det > 0) - (det < 0);
}

struct Triple {
  const char* what;
  Vec2D p, a, b;
  int expected;
  bool doubleGetsItWrong;
};

// (2 - e) * 1 - 2 * (1 - e) = e: the sign of a tiny offset e that double
// loses when it rounds 2 - e to 2.
Triple tinyOffset(const char* what, float e) {
  return {what, Vec2D(2, 2), Vec2D(e, 0), Vec2D(1, 1), e > 0 ? 1 : -1, true};
}

const Triple triples[] = {
    tinyOffset("2^-60 beside 1 and 2", power(-60)),
    tinyOffset("-2^-60 beside 1 and 2", -power(-60)),
    tinyOffset("2^-100 beside 1 and 2", power(-100)),
    tinyOffset("the smallest float beside 1 and 2", power(-149)),
    tinyOffset("the smallest negative float", -power(-149)),
    // With a = (0, e): 2 (1 - e) - (2 - e) = -e.
    {"tiny offset on the other axis", Vec2D(2, 2), Vec2D(0, power(-70)), Vec2D(1, 1), -1, true},
    // (2 - x)(1 - y) - (2 - y)(1 - x) = x - y for a = (x, y).
    {"two tiny offsets", Vec2D(2, 2), Vec2D(power(-60), power(-61)), Vec2D(1, 1), 1, true},
    {"two tiny offsets, swapped", Vec2D(2, 2), Vec2D(power(-61), power(-60)), Vec2D(1, 1), -1, true},
    // Exactly on one line y = x, at wildly different magnitudes.
    {"collinear tiny and huge", Vec2D(1, 1), Vec2D(power(-100), power(-100)), Vec2D(power(100), power(100)), 0, false},
    {"one float above that line", Vec2D(1, std::nextafter(1.0f, 2.0f)), Vec2D(power(-100), power(-100)),
     Vec2D(power(100), power(100)), -1, false},
    {"a vertex twice", Vec2D(3, 7), Vec2D(1, 1), Vec2D(1, 1), 0, false},
    {"the point at the walk's end", Vec2D(3.1f, 7.3f), Vec2D(1e-20f, 1), Vec2D(3.1f, 7.3f), 0, false},
    {"the point at the walk's start", Vec2D(1e-20f, 1), Vec2D(1e-20f, 1), Vec2D(3.1f, 7.3f), 0, false},
    {"on a line down the screen", Vec2D(5, 9), Vec2D(5, -3), Vec2D(5, 1e30f), 0, false},
    {"on a line across the screen", Vec2D(1e-30f, 2), Vec2D(-7, 2), Vec2D(4e20f, 2), 0, false},
    // One product zero, the other not: the filter decides it.
    {"a float step to the right of a line down the screen", Vec2D(std::nextafter(5.0f, 6.0f), 9), Vec2D(5, -3),
     Vec2D(5, 100), 1, false},
    {"the largest floats", Vec2D(3.4e38f, 3.4e38f), Vec2D(-3.4e38f, -3.4e38f), Vec2D(3.4e38f, -3.4e38f), -1, false},
};

TEST(Side, DecidesAdversarialTriplesExactly) {
  for (const Triple& c : triples) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(side(c.p, c.a, c.b), c.expected);
    if (c.doubleGetsItWrong) {
      EXPECT_NE(doubleSide(c.p, c.a, c.b), c.expected) << "not adversarial for double";
    }
    // left() says 1 exactly where side() says +1, had it no rounding.
    EXPECT_EQ(side(c.p, c.b, c.a), -c.expected) << "the walk reversed";
  }
}

// Near the line through (12, 12) and (24, 24), points around (0.5, 0.5) one
// float step apart lie on the side of the sign of x - y; the float test
// rounds each difference to a step sixteen times coarser.
TEST(Side, SeesOneFloatStepWhereTheFloatTestCannot) {
  const Vec2D a(12, 12), b(24, 24);
  const float u = power(-24); // the spacing of floats in [0.5, 1)
  int floatWrong = 0;
  for (int i = 0; i < 32; i++)
    for (int j = 0; j < 32; j++) {
      const Vec2D p(0.5f + i * u, 0.5f + j * u);
      const int expected = (i > j) - (i < j); // (p - a) x (b - a) = 12 (px - py)
      EXPECT_EQ(side(p, a, b), expected) << "i " << i << ", j " << j;
      floatWrong += left(p, a, b) != (expected > 0 ? 1 : 0);
    }
  EXPECT_GT(floatWrong, 100) << "the float test should get many of these wrong";
}

// The sign cannot depend on which point comes first in a cyclic order, and
// scaling every coordinate by a power of two (exact) changes nothing.
TEST(Side, AgreesWithItselfAcrossMagnitudes) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> exponent(-140, 120), bits(0, (1 << 24) - 1), coin(0, 1);
  const auto anyFloat = [&] {
    const float f = std::ldexp(static_cast<float>(bits(random) | 1), exponent(random) - 24);
    return coin(random) ? f : -f;
  };
  for (int k = 0; k < 20000; k++) {
    Vec2D p(anyFloat(), anyFloat()), a(anyFloat(), anyFloat()), b(anyFloat(), anyFloat());
    if (k % 3 == 0) p = Vec2D(a.x + (b.x - a.x) * 0.5f, a.y + (b.y - a.y) * 0.5f); // near the line
    const int s = side(p, a, b);
    ASSERT_EQ(side(a, b, p), s) << k;
    ASSERT_EQ(side(b, p, a), s) << k;
    ASSERT_EQ(side(p, b, a), -s) << k;
    const auto scaled = [](Vec2D q) { return Vec2D(std::ldexp(q.x, -3), std::ldexp(q.y, -3)); };
    const auto normal = [](Vec2D q) { return std::fabs(q.x) > 1e-30f && std::fabs(q.y) > 1e-30f; };
    if (normal(p) && normal(a) && normal(b)) {
      ASSERT_EQ(side(scaled(p), scaled(a), scaled(b)), s) << k;
    }
  }
}

} // namespace
