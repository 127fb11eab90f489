// A float as the shortest %g text that reads back as it, cheaply for the
// short exact decimals an eye that moves by whole steps nearly always is.
#pragma once

#include <optional>
#include <string>

// The shortest "%.*g" text, 1 to 9 digits tried in turn, that strtof reads
// back as x (9 digits always do; "nan" never does, so it takes all 9).
// Byte for byte what shortestGTextByTrial gives, for every float.
std::string shortestGText(float x);

// The general case: each precision printed with snprintf and read back
// with strtof, up to nine times a call (the browser's standard library has
// no float to_chars).
std::string shortestGTextByTrial(float x);

// shortestGText(x) found without printf or strtof, or nothing when x is not a
// case that can be proven so. The proof:
//
// Let x be finite and nonzero with x = N / 10^j exactly for an integer N,
// |N| < 10^9, and j <= 3 the least that does. x * 10^j, tested in double,
// is exact: x's 24 significant bits times 10^j < 2^10 fit in 53. Write
// |N| = M * 10^z with M not a multiple of 10, k the digits of M, and
// u = 10^(z-j) the place of x's last nonzero digit.
//  - "%.kg" prints x's exact digits (k <= 9), so it reads back as x.
//  - For d < k, "%.dg" rounds x at a place of at least 10u, so it prints a
//    multiple of 10u; x = M u is none, so that text lies at least u from x.
//    strtof rounds to nearest: a text reads back as x only within half the
//    float spacing of x on its side, and the spacing above |x| is never
//    less than the one below. So when half the spacing above is below u,
//    no shorter text reads back and "%.kg" is the answer. The test is
//    (spacing / 2) * 10^j < 10^z, both sides exact in double.
// "%.kg" of that exact value, with exponent E of its first digit, is fixed
// when -4 <= E < k and d.ddde+XX otherwise, neither with trailing zeros;
// zero prints as "0" or "-0".
std::optional<std::string> provenShortestGText(float x);
