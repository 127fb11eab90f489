// A row of palette indices as the page's RGBA words, sixteen pixels at a
// time with wasm's vector instructions: each of the three colour bytes is a
// table lookup of sixteen lanes (swizzle), and the bytes are then
// interleaved with a constant alpha into four words of four pixels each.
// A changed frame converts a hundred thousand pixels or more, which one
// lookup, load and store a pixel take four times as long over.
#pragma once

#include <wasm_simd128.h>

#include <cstdint>

// The palette, one table of sixteen bytes per colour byte.
struct RgbaTables {
  v128_t red, green, blue;
};

// Precondition: rgb holds 16 colours as 0xRRGGBB.
inline RgbaTables rgbaTables(const std::uint32_t* rgb) {
  alignas(16) std::uint8_t r[16], g[16], b[16];
  for (int k = 0; k < 16; k++) {
    r[k] = static_cast<std::uint8_t>(rgb[k] >> 16);
    g[k] = static_cast<std::uint8_t>(rgb[k] >> 8);
    b[k] = static_cast<std::uint8_t>(rgb[k]);
  }
  return {wasm_v128_load(r), wasm_v128_load(g), wasm_v128_load(b)};
}

// A pixel's RGBA word (little-endian: red in the lowest byte), alpha opaque.
inline std::uint32_t rgbaWord(std::uint32_t rgb) {
  return 0xff000000U | (rgb & 0xffU) << 16 | (rgb & 0xff00U) | (rgb >> 16 & 0xffU);
}

// to[k] = rgbaWord(rgb[from[k] & 15]) for k in [0, count).
inline void rgbaRow(const std::uint8_t* from, std::uint32_t* to, int count, const RgbaTables& tables,
                    const std::uint32_t* rgb) {
  const v128_t opaque = wasm_i8x16_splat(-1);
  const v128_t lowNibble = wasm_i8x16_splat(15);
  int k = 0;
  for (; k + 16 <= count; k += 16) {
    const v128_t index = wasm_v128_and(wasm_v128_load(from + k), lowNibble);
    const v128_t r = wasm_i8x16_swizzle(tables.red, index);
    const v128_t g = wasm_i8x16_swizzle(tables.green, index);
    const v128_t b = wasm_i8x16_swizzle(tables.blue, index);
    // Red beside green and blue beside alpha, for the first eight pixels and the last eight.
    const v128_t rgLow = wasm_i8x16_shuffle(r, g, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
    const v128_t rgHigh = wasm_i8x16_shuffle(r, g, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
    const v128_t baLow = wasm_i8x16_shuffle(b, opaque, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23);
    const v128_t baHigh = wasm_i8x16_shuffle(b, opaque, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31);
    // Then each pair of pairs is a pixel's word.
    wasm_v128_store(to + k, wasm_i16x8_shuffle(rgLow, baLow, 0, 8, 1, 9, 2, 10, 3, 11));
    wasm_v128_store(to + k + 4, wasm_i16x8_shuffle(rgLow, baLow, 4, 12, 5, 13, 6, 14, 7, 15));
    wasm_v128_store(to + k + 8, wasm_i16x8_shuffle(rgHigh, baHigh, 0, 8, 1, 9, 2, 10, 3, 11));
    wasm_v128_store(to + k + 12, wasm_i16x8_shuffle(rgHigh, baHigh, 4, 12, 5, 13, 6, 14, 7, 15));
  }
  for (; k < count; k++) to[k] = rgbaWord(rgb[from[k] & 15]);
}
