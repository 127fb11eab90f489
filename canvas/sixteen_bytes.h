// Two runs of bytes compared sixteen at a time: with the browser's vector
// instructions, with SSE2 on x86-64, and as two 8-byte words elsewhere.
// Preconditions for all of them: the bytes read exist; no alignment is
// needed.
#pragma once

#include <cstdint>
#include <cstring>

#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sixteen_bytes_detail {

#if defined(__wasm_simd128__)

inline v128_t differenceAt(const std::uint8_t* a, const std::uint8_t* b) {
  return wasm_v128_xor(wasm_v128_load(a), wasm_v128_load(b));
}

#elif defined(__SSE2__)

inline __m128i equalityAt(const std::uint8_t* a, const std::uint8_t* b) {
  return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a)),
                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(b)));
}

#else

inline std::uint64_t differenceAt(const std::uint8_t* a, const std::uint8_t* b) {
  std::uint64_t wordA = 0, wordB = 0;
  std::memcpy(&wordA, a, sizeof wordA);
  std::memcpy(&wordB, b, sizeof wordB);
  return wordA ^ wordB;
}

#endif

} // namespace sixteen_bytes_detail

// Whether the 16 bytes from a are the same as the 16 from b.
inline bool sameSixteenBytes(const std::uint8_t* a, const std::uint8_t* b) {
  using namespace sixteen_bytes_detail;
#if defined(__wasm_simd128__)
  return !wasm_v128_any_true(differenceAt(a, b));
#elif defined(__SSE2__)
  return _mm_movemask_epi8(equalityAt(a, b)) == 0xFFFF;
#else
  return (differenceAt(a, b) | differenceAt(a + 8, b + 8)) == 0;
#endif
}

// Whether the 64 bytes from a are the same as the 64 from b, with one
// branch for all four blocks of 16.
inline bool sameSixtyFourBytes(const std::uint8_t* a, const std::uint8_t* b) {
  using namespace sixteen_bytes_detail;
#if defined(__wasm_simd128__)
  const v128_t low = wasm_v128_or(differenceAt(a, b), differenceAt(a + 16, b + 16));
  const v128_t high = wasm_v128_or(differenceAt(a + 32, b + 32), differenceAt(a + 48, b + 48));
  return !wasm_v128_any_true(wasm_v128_or(low, high));
#elif defined(__SSE2__)
  const __m128i low = _mm_and_si128(equalityAt(a, b), equalityAt(a + 16, b + 16));
  const __m128i high = _mm_and_si128(equalityAt(a + 32, b + 32), equalityAt(a + 48, b + 48));
  return _mm_movemask_epi8(_mm_and_si128(low, high)) == 0xFFFF;
#else
  std::uint64_t differs = 0;
  for (int k = 0; k < 64; k += 8) differs |= differenceAt(a + k, b + k);
  return differs == 0;
#endif
}

// Which of the 16 bytes from a differ from those from b: bit k is set
// where byte k does.
inline unsigned differingBytes(const std::uint8_t* a, const std::uint8_t* b) {
  using namespace sixteen_bytes_detail;
#if defined(__wasm_simd128__)
  // Equality and its complement, as a vector "not equal" costs the
  // browser two more instructions on x86.
  return ~wasm_i8x16_bitmask(wasm_i8x16_eq(wasm_v128_load(a), wasm_v128_load(b))) & 0xFFFFU;
#elif defined(__SSE2__)
  return ~static_cast<unsigned>(_mm_movemask_epi8(equalityAt(a, b))) & 0xFFFFU;
#else
  unsigned mask = 0;
  for (int k = 0; k < 16; k++) mask |= static_cast<unsigned>(a[k] != b[k]) << k;
  return mask;
#endif
}
