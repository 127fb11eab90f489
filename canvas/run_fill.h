// A run of pixels set to one colour. Runs are short (a row of a small
// triangle is tens of pixels, a row of the canvas 640), where a call to
// memset costs more than the stores and an inlined string instruction far
// more: so the run is written as stores of 16 bytes (8 or 4 when shorter),
// the last of them overlapping the one before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace run_fill_detail {

// Sixteen bytes as one vector: one store where there are vector registers
// (a pair of 8-byte words would be two, even where there are).
typedef std::uint8_t Sixteen __attribute__((vector_size(16)));

inline void store16(std::uint8_t* at, Sixteen bytes) { std::memcpy(at, &bytes, 16); }
inline void store8(std::uint8_t* at, std::uint64_t bytes) { std::memcpy(at, &bytes, 8); }
inline void store4(std::uint8_t* at, std::uint32_t bytes) { std::memcpy(at, &bytes, 4); }

} // namespace run_fill_detail

// Precondition: at .. at + count - 1 are pixels of the canvas.
inline void fillRun(std::uint8_t* at, std::size_t count, std::uint8_t color) {
  using namespace run_fill_detail;
  const std::uint64_t eight = 0x0101010101010101ULL * color;
  if (count >= 16) {
    const Sixteen sixteen = Sixteen{} + color;
    for (std::size_t k = 0; k + 16 < count; k += 16) store16(at + k, sixteen);
    store16(at + count - 16, sixteen);
  } else if (count >= 8) {
    store8(at, eight);
    store8(at + count - 8, eight);
  } else if (count >= 4) {
    store4(at, static_cast<std::uint32_t>(eight));
    store4(at + count - 4, static_cast<std::uint32_t>(eight));
  } else if (count > 0) { // 1 to 3 pixels: the first, the middle and the last
    at[0] = color;
    at[count / 2] = color;
    at[count - 1] = color;
  }
}
