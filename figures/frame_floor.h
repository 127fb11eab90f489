// The floor P of a frame: the least a frame can cost when the map is kept
// between frames, which is copying the map and then writing, once each,
// the pixels where the frame differs from it. A frame that draws each
// pixel once and finds its changes for free would cost P.
#pragma once

#include <cstdint>
#include <vector>

#include "figures/timing.h"

// One frame as P writes it: the kept map, and the runs of one colour
// within a row where the frame differs from the map.
struct FrameFloor {
  struct Run {
    int offset; // of the run's first pixel in the canvas
    int count;  // of its pixels, at least 1
    std::uint8_t color;
  };
  std::vector<std::uint8_t> map;
  std::vector<Run> runs;
  long pixels = 0; // where the frame differs from the map
};

// The map and the frame from the eye as drawFrame() draws them now.
// Precondition: the world is linked and the screen open. Leaves the
// frame on the canvas.
FrameFloor floorOfFrame();

// P itself: the whole map copied onto the canvas, then the runs written on
// it; the canvas holds the frame after.
void writeFloor(const FrameFloor& floor);

// A whole frame against P, each timed `frames` times (at least 1), in
// turns, so that whatever else runs on the machine slows both alike.
struct FrameAgainstFloor {
  Spread frameUs, floorUs;
  long pixels = 0;
  double ratio() const; // frame median over P's
};
FrameAgainstFloor frameAgainstFloor(long frames);
