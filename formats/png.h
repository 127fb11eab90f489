// Frames as 8-bit palette PNG files, in the 16 colours of the screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/safe_file.h"

// Writes width x height palette indices (row by row) to path ("-" for
// standard output) as a SafeFile does, each pixel scale x scale times.
// Returns an empty string, or why it failed (the file there then as it was).
std::string writePalettePng(const char* path, const std::uint8_t* pixels, int width, int height, int scale = 1,
                            Overwrite overwrite = Overwrite::allowed);

// Writes width x height 0xRRGGBB pixels (row by row) as an 8-bit RGB PNG,
// each pixel scale x scale times, in the same way.
std::string writeRgbPng(const char* path, const std::uint32_t* pixels, int width, int height, int scale = 1,
                        Overwrite overwrite = Overwrite::allowed);

// Reads a palette PNG back into indices; an empty string, or why it failed.
std::string readPalettePng(const char* path, std::vector<std::uint8_t>& pixels, int& width, int& height);

// Reads an 8-bit RGB PNG (or RGBA, its alpha left out) back into 0xRRGGBB
// pixels; an empty string, or why it failed.
std::string readRgbPng(const char* path, std::vector<std::uint32_t>& pixels, int& width, int& height);
