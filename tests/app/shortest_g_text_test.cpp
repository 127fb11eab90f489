#include "app/shortest_g_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>

namespace {

std::string describe(float x) {
  char text[64];
  std::snprintf(text, sizeof text, "%.9g (%a, bits 0x%08x)", static_cast<double>(x), static_cast<double>(x),
                std::bit_cast<std::uint32_t>(x));
  return text;
}

// The proven text, when there is one, is the trial loop's.
::testing::AssertionResult noWrongProof(float x) {
  const std::optional<std::string> proven = provenShortestGText(x);
  if (!proven) return ::testing::AssertionSuccess();
  const std::string trial = shortestGTextByTrial(x);
  if (*proven == trial) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << describe(x) << ": proven \"" << *proven << "\", trial loop \"" << trial
                                       << "\"";
}

::testing::AssertionResult provenLikeTrial(float x) {
  if (!provenShortestGText(x))
    return ::testing::AssertionFailure() << describe(x) << ": no proof, left to the trial loop";
  return noWrongProof(x);
}

struct EdgeCase {
  float x;
  const char* text; // as the trial loop prints it
  bool proven;      // found without printf
};

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

const EdgeCase edgeCases[] = {
    {0.0f, "0", true},
    {-0.0f, "-0", true},
    {41.0f, "41", true},
    {49.5f, "49.5", true},
    {-3.25f, "-3.25", true},
    {-0.75f, "-0.75", true},
    {0.125f, "0.125", true}, // three decimals, the most the proof tries
    {-7.375f, "-7.375", true},
    {1000.125f, "1000.125", true},
    {1000.25f, "1000.25", true},
    {100.0f, "1e+02", true}, // %g's scientific form as soon as the exponent reaches the digits
    {120.0f, "1.2e+02", true},
    {-4000.0f, "-4e+03", true},
    {100000000.0f, "1e+08", true},
    {123456000.0f, "1.23456e+08", true},
    {33554430.0f, "3.355443e+07", true}, // spacing 2, last digit's place 10
    {16777215.0f, "16777215", true},     // spacing 1 below 2^24
    {1048576.5f, "1048576.5", true},     // half spacing 1/16 below a tenth
    {16777216.0f, "16777216", false},    // half spacing above 2^24 is 1, the last digit's place
    {16777218.0f, "16777218", false},
    {33554436.0f, "33554436", false},
    {2097152.5f, "2097152.5", false}, // half spacing 1/8 above a tenth
    {123456.125f, "123456.125", false},
    {999999936.0f, "9.9999994e+08", false}, // nine digits, yet eight read back
    {-999999936.0f, "-9.9999994e+08", false},
    {1e9f, "1e+09", false},
    {0.1f, "0.1", false},
    {0.001f, "0.001", false},
    {0.0001f, "0.0001", false}, // the last fixed exponent
    {0.00001f, "1e-05", false}, // the first scientific one
    {-0.00001f, "-1e-05", false},
    {std::numeric_limits<float>::denorm_min(), "1e-45", false},
    {-std::numeric_limits<float>::denorm_min(), "-1e-45", false},
    {std::numeric_limits<float>::min(), "1.1754944e-38", false},
    {std::numeric_limits<float>::max(), "3.4028235e+38", false},
    {inf, "inf", false},
    {-inf, "-inf", false},
    {nan, "nan", false},
    {-nan, "-nan", false},
};

TEST(ShortestGText, EdgeCasesPrintAsTheTrialLoopPrintsThem) {
  for (const EdgeCase& c : edgeCases) {
    SCOPED_TRACE(describe(c.x));
    EXPECT_EQ(shortestGTextByTrial(c.x), c.text);
    EXPECT_EQ(shortestGText(c.x), c.text);
    EXPECT_EQ(provenShortestGText(c.x).has_value(), c.proven);
  }
}

// Every eye a path of whole steps reaches from these starts is proven.
TEST(ShortestGText, EveryEyeOfAStepPathIsProvenAsTheTrialLoopPrintsIt) {
  constexpr float step = 2.0f;
  for (const float start : {49.5f, 41.0f, -0.75f, 1000.25f, 6.5f, 0.0f, -1.0f, 0.125f}) {
    for (const float move : {step, -step}) {
      float eye = start;
      for (int i = 0; i < 5000; i++, eye = eye + move) ASSERT_TRUE(provenLikeTrial(eye)) << "from " << start;
    }
  }
}

TEST(ShortestGText, RandomFloatsAndShortDecimalsAreNeverProvenWrong) {
  std::mt19937 random(20261226);
  std::uniform_int_distribution<std::uint32_t> anyBits;
  for (int i = 0; i < 300000; i++) ASSERT_TRUE(noWrongProof(std::bit_cast<float>(anyBits(random))));
  // Whole numbers of eighths, halves and so on, of every length up to where
  // a float runs out of digits, and their neighbours.
  std::uniform_int_distribution<int> length(1, 31);
  std::uniform_int_distribution<int> places(0, 3); // binary or decimal
  for (int i = 0; i < 100000; i++) {
    const std::uint32_t whole = anyBits(random) >> (32 - length(random));
    const float x = std::ldexp(static_cast<float>(whole), -places(random)) * (i % 2 == 0 ? 1.0f : -1.0f);
    ASSERT_TRUE(noWrongProof(x));
    ASSERT_TRUE(noWrongProof(std::nextafter(x, inf)));
  }
  // Decimals of up to three places as a world's file may give them, most of
  // them no float.
  std::uniform_int_distribution<int> digits(-9999999, 9999999);
  constexpr float tens[] = {1.0f, 10.0f, 100.0f, 1000.0f};
  for (int i = 0; i < 100000; i++) ASSERT_TRUE(noWrongProof(static_cast<float>(digits(random)) / tens[places(random)]));
}

} // namespace
