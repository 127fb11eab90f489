// Every colour and mark the explorer puts on screen, with what it means:
// the window's panel draws it under the status, and the page lists it
// beside the map from the same entries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "explorer/picture/image.h"

// How a legend entry's sample is drawn: as the screen draws the thing.
enum class LegendMark { fill, line, thickLine, hatch, backHatch, cross, square, dot, bar };

struct LegendEntry {
  const char* group; // "map", "steps", "truth", "both sweeps", "panorama", "timeline", "editor", ...
  std::uint32_t rgb;
  LegendMark mark;
  const char* words;
};

const std::vector<LegendEntry>& legendEntries();

// "fill", "line", ...: the mark's name as the page's styles know it.
const char* legendMarkName(LegendMark mark);

// The entry's sample in a w x h box at (x, y) of the image.
void drawLegendSample(Image& image, int x, int y, int w, int h, const LegendEntry& entry);
