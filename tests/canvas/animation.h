// A GIF read back by giflib as a viewer shows it: each frame laid over the
// ones before, its palette, and the delay of its last frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Animation {
  std::vector<std::vector<std::uint8_t>> shown; // each frame as seen: palette indices, row by row
  std::vector<std::uint32_t> palette;           // 0xRRGGBB
  int delay = 0;                                // hundredths of a second
  std::string error;                            // why giflib could not read it, or ""
};

Animation readAnimation(const std::vector<std::uint8_t>& bytes);
Animation readAnimationFile(const std::string& path);
