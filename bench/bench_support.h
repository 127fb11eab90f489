// What the benchmarks share: loading a world as start-up does, reading the
// bundled ones, and the floor every frame is measured against.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

// Reads and links text as the world, every coordinate times scale, with the
// eye at the start and the screen open.
void load(const std::string& text, benchmark::State& state, float scale = 1);

std::string fileText(const char* path);

// Seconds of one memset of the whole canvas, the floor of any frame, as
// the median of many measured in this run.
double memsetSeconds();

#ifndef REGRESSIONS_DIR // set by the build; these are where they lie from the project's root
#define REGRESSIONS_DIR "tests/regressions"
#endif
#ifndef DEMO_WORLD
#define DEMO_WORLD "worlds/demo/world.txt"
#endif
