#include "app/shortest_g_text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <utility>

namespace {

constexpr int maxDecimals = 3;
constexpr double powersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
constexpr double digitLimit = 1e9; // nine digits: as many as a float needs

// |x| as n / 10^decimals, decimals the fewest that make n whole.
struct ExactDecimal {
  std::uint32_t n;
  int decimals;
};

std::optional<ExactDecimal> exactDecimal(float x) {
  if (!std::isfinite(x)) return std::nullopt;
  for (int j = 0; j <= maxDecimals; j++) {
    const double scaled = std::fabs(static_cast<double>(x)) * powersOfTen[j]; // exact, as the header says
    if (scaled >= digitLimit) return std::nullopt;
    if (scaled == std::trunc(scaled)) return ExactDecimal{static_cast<std::uint32_t>(scaled), j};
  }
  return std::nullopt;
}

// The significant digits of n > 0, trailing zeros left off and counted.
struct Digits {
  char text[10];
  int count;
  int trailingZeros;
};

Digits digitsOf(std::uint32_t n) {
  Digits d{{}, 0, 0};
  for (; n % 10 == 0; n /= 10) d.trailingZeros++;
  for (std::uint32_t rest = n; rest != 0; rest /= 10) d.count++;
  for (int i = d.count - 1; i >= 0; i--, n /= 10) d.text[i] = static_cast<char>('0' + n % 10);
  return d;
}

// What "%.kg" prints for the exact value 0.DIGITS * 10^(exponent + 1),
// k the count of digits, the last of them not zero.
std::string gText(bool negative, const Digits& d, int exponent) {
  std::string s = negative ? "-" : "";
  if (exponent >= -4 && exponent < d.count) {
    if (exponent < 0) s.append("0.").append(static_cast<std::size_t>(-exponent - 1), '0');
    const int whole = exponent < 0 ? 0 : exponent + 1;
    s.append(d.text, static_cast<std::size_t>(whole));
    if (whole > 0 && whole < d.count) s += '.';
    return s.append(d.text + whole, static_cast<std::size_t>(d.count - whole));
  }
  s += d.text[0];
  if (d.count > 1) s.append(".").append(d.text + 1, static_cast<std::size_t>(d.count - 1));
  const int e = std::abs(exponent); // two digits hold it: 10^-3 <= |x| < 10^9 here
  s += exponent < 0 ? "e-" : "e+";
  s += static_cast<char>('0' + e / 10 % 10);
  return s += static_cast<char>('0' + e % 10);
}

} // namespace

std::string shortestGTextByTrial(float x) {
  char buffer[32];
  for (int digits = 1; digits <= 9; digits++) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(x));
    if (std::strtof(buffer, nullptr) == x) break;
  }
  return buffer;
}

std::optional<std::string> provenShortestGText(float x) {
  if (x == 0) return std::signbit(x) ? "-0" : "0";
  const std::optional<ExactDecimal> exact = exactDecimal(x);
  if (!exact) return std::nullopt;
  const Digits d = digitsOf(exact->n);
  const float above = std::nextafter(std::fabs(x), std::numeric_limits<float>::infinity());
  const double halfSpacing = (static_cast<double>(above) - std::fabs(static_cast<double>(x))) / 2;
  if (!(halfSpacing * powersOfTen[exact->decimals] < powersOfTen[d.trailingZeros])) return std::nullopt;
  return gText(x < 0, d, d.count - 1 + d.trailingZeros - exact->decimals);
}

std::string shortestGText(float x) {
  std::optional<std::string> text = provenShortestGText(x);
  return text ? *std::move(text) : shortestGTextByTrial(x);
}
