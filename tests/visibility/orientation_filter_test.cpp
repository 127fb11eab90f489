// The float filter before the exact side test: wherever its bound lets it
// decide, it decides as side() does, on triples built to sit at the edge
// of what float rounding can tell apart; and it does decide the plain ones.
// Likewise with one bound shared by every test within a reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "visibility/orientation_filter.h"

namespace {

struct Spread {
  const char* what;
  int lowExponent, highExponent; // of the coordinates, as powers of two
};

// Triples around the line through a and b: p on it as float rounding puts
// it, then moved by a few units in the last place, so that the exact sign
// is decided by the last bits the float products round away. The bound a
// sweep shares among its tests, from the sizes of the points they take, is
// never below the one each test works out for itself, so it too decides
// only as side() does.
TEST(OrientationFilter, DecidesOnlyAsTheExactTestDoes) {
  const Spread spreads[] = {
      {"around 1", -4, 4},
      {"a grid's scale", 0, 10},
      {"far apart in size", -40, 40},
      {"near the smallest normal products", -75, -55},
      {"near the largest floats", 55, 63},
  };
  std::mt19937 random(19);
  for (const Spread& spread : spreads) {
    SCOPED_TRACE(spread.what);
    std::uniform_int_distribution<int> exponent(spread.lowExponent, spread.highExponent), bits(0, (1 << 24) - 1),
        coin(0, 1), nudge(-3, 3);
    std::uniform_real_distribution<float> along(-2, 3);
    const auto anyFloat = [&] {
      const float f = std::ldexp(static_cast<float>(bits(random) | 1), exponent(random) - 24);
      return coin(random) ? f : -f;
    };
    const auto nudged = [&](float f) {
      for (int k = nudge(random); k != 0; k += k > 0 ? -1 : 1) f = std::nextafter(f, k > 0 ? INFINITY : -INFINITY);
      return f;
    };
    const auto size = [](Vec2D q) { return std::max(std::fabs(q.x), std::fabs(q.y)); };
    int decided = 0, decidedShared = 0;
    for (int k = 0; k < 40000; k++) {
      const Vec2D a(anyFloat(), anyFloat()), b(anyFloat(), anyFloat());
      const float t = along(random);
      Vec2D p(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
      if (k % 2) p = Vec2D(nudged(p.x), nudged(p.y));
      if (k % 5 == 0) p = Vec2D(anyFloat(), anyFloat()); // anywhere
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
      const std::string triple = "p (" + std::to_string(p.x) + ", " + std::to_string(p.y) + "), a (" +
                                 std::to_string(a.x) + ", " + std::to_string(a.y) + "), b (" + std::to_string(b.x) +
                                 ", " + std::to_string(b.y) + ")";
      const float shared = sharedBound(std::max(size(p), size(b)), size(a));
      const FloatOrientation own = floatOrientation(p, a, b);
      if (std::isfinite(own.bound)) { // else a product overflowed, and neither bound decides
        ASSERT_GE(shared, own.bound) << triple;
      }
      ASSERT_EQ(filteredSideWithin(p, a, b, shared), side(p, a, b)) << triple;
      decidedShared += std::fabs(own.det) > shared;
      const int quick = floatSide(p, a, b);
      if (quick == 0) continue;
      decided++;
      ASSERT_EQ(quick, side(p, a, b)) << triple;
    }
    EXPECT_GT(decided, 4000) << "the filter should decide the triples well off the line";
    EXPECT_GT(decidedShared, 4000) << "and so should the shared bound";
  }
}

TEST(OrientationFilter, LeavesTheLineAndItsNeighboursToTheExactTest) {
  struct Case {
    const char* what;
    Vec2D p, a, b;
    int exact;
  };
  const float above = std::nextafter(1.0f, 2.0f);
  const Case cases[] = {
      {"on a grid line", Vec2D(15, 55), Vec2D(10, 40), Vec2D(20, 70), 0},
      {"a vertex twice", Vec2D(3, 7), Vec2D(1, 1), Vec2D(1, 1), 0},
      {"the far end itself", Vec2D(20, 70), Vec2D(15, 55), Vec2D(20, 70), 0},
      {"one float off a long line", Vec2D(1, above), Vec2D(std::ldexp(1.0f, -100), std::ldexp(1.0f, -100)),
       Vec2D(std::ldexp(1.0f, 100), std::ldexp(1.0f, 100)), -1},
      {"products below the normal floats", Vec2D(std::ldexp(1.0f, -70), 0), Vec2D(0, 0),
       Vec2D(0, std::ldexp(1.0f, -70)), 1},
      {"products past the largest float", Vec2D(3.4e38f, 3.4e38f), Vec2D(-3.4e38f, -3.4e38f), Vec2D(3.4e38f, -3.4e38f),
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(floatSide(c.p, c.a, c.b), 0) << "too close to tell in float";
    EXPECT_EQ(filteredSide(c.p, c.a, c.b), c.exact);
    const float reach = std::max({std::fabs(c.p.x), std::fabs(c.p.y), std::fabs(c.b.x), std::fabs(c.b.y)});
    EXPECT_EQ(filteredSideWithin(c.p, c.a, c.b, sharedBound(reach, std::max(std::fabs(c.a.x), std::fabs(c.a.y)))),
              c.exact);
    EXPECT_EQ(side(c.p, c.a, c.b), c.exact);
  }
  // (0, 10) lies right of the walk from (0, 0) to (10, 0), as left() sees it.
  EXPECT_EQ(floatSide(Vec2D(0, 10), Vec2D(0, 0), Vec2D(10, 0)), -1) << "a plain case, decided in float";
  EXPECT_EQ(floatSide(Vec2D(10, 0), Vec2D(0, 0), Vec2D(0, 10)), 1);
}

} // namespace
