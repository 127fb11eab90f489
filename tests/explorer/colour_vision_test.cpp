// The colours that tell the sweep's outcomes apart stay apart for the most
// common colour blindness: each pair, simulated for protanopia and
// deuteranopia (Machado, Oliveira and Fernandes 2009, full severity, in
// linear light), is compared by its CIE76 distance in CIELAB.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "explorer/picture/layers.h"
#include "explorer/share/heat_map.h"

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
using Triple = std::array<double, 3>;

const Matrix normalVision = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
const Matrix protanopia = {
    {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
const Matrix deuteranopia = {
    {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};

double linear(std::uint32_t byte) {
  const double c = byte / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The colour as seen with the given vision, in CIELAB (D65).
Triple seenLab(std::uint32_t rgb, const Matrix& vision) {
  const Triple in = {linear(rgb >> 16 & 255), linear(rgb >> 8 & 255), linear(rgb & 255)};
  Triple c{};
  for (int i = 0; i < 3; i++)
    c[i] = std::clamp(vision[i][0] * in[0] + vision[i][1] * in[1] + vision[i][2] * in[2], 0.0, 1.0);
  const double x = (0.4124 * c[0] + 0.3576 * c[1] + 0.1805 * c[2]) / 0.95047;
  const double y = 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
  const double z = (0.0193 * c[0] + 0.1192 * c[1] + 0.9505 * c[2]) / 1.08883;
  const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double distance(std::uint32_t a, std::uint32_t b, const Matrix& vision) {
  const Triple p = seenLab(a, vision), q = seenLab(b, vision);
  return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

struct Pair {
  const char* what;
  std::uint32_t a, b;
  double least; // CIE76: 2.3 is a just noticeable difference
};

TEST(ColourVision, OutcomeColoursStayApart) {
  const Pair pairs[] = {
      {"missed / over-filled", missedRgb, overfilledRgb, 40},
      {"missed / seen", missedRgb, truthRgb, 20},
      {"over-filled / seen", overfilledRgb, truthRgb, 20},
      {"missed / unseen columns", missedRgb, unseenRgb, 20},
      {"over-filled / unseen columns", overfilledRgb, unseenRgb, 20},
      {"seen / unseen columns", truthRgb, unseenRgb, 20},
      {"bare walls / missed", bareWallRgb, missedRgb, 20},
      {"bare walls / over-filled", bareWallRgb, overfilledRgb, 20},
      {"bare walls / seen", bareWallRgb, truthRgb, 20},
      {"bare walls / unseen columns", bareWallRgb, unseenRgb, 20},
      {"only the sound sweep / only the designed one", soundOnlyRgb, designedOnlyRgb, 40},
      {"heat map: in no triangle / black", verdictRgb(EyeVerdict::inNoTriangle), 0x000000, 40},
  };
  const std::pair<const char*, const Matrix*> visions[] = {
      {"normal", &normalVision}, {"protanopia", &protanopia}, {"deuteranopia", &deuteranopia}};
  for (const Pair& p : pairs)
    for (const auto& [name, vision] : visions) {
      SCOPED_TRACE(std::string(p.what) + ", " + name);
      EXPECT_GE(distance(p.a, p.b, *vision), p.least);
    }
}

TEST(ColourVision, SimulationFindsTheKnownConfusion) {
  // The red and yellow the explorer once used for missed and over-filled:
  // apart for normal vision, much closer for deuteranopia.
  EXPECT_GT(distance(0xFF2020, 0xFFD000, normalVision), 80);
  EXPECT_LT(distance(0xFF2020, 0xFFD000, deuteranopia), 35);
}

} // namespace
