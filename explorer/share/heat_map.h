// The coverage heat map: the map with each judged eye as a small square in
// the colour of its outcome, the worst miss ringed and named, and below the
// map a legend with the counts and a caption. The outcome colours are the
// truth layer's, chosen to stay apart under protanopia and deuteranopia.
#pragma once

#include <cstdint>
#include <string>

#include "explorer/picture/image.h"
#include "explorer/record/coverage.h"

// The outcome an eye's square shows: the first that applies, in this order.
enum class EyeVerdict { inNoTriangle, missed, overfilled, unseenColumns, fine };
EyeVerdict verdictOf(const EyeOutcome& outcome);
std::uint32_t verdictRgb(EyeVerdict verdict);

constexpr int heatLegendHeight = 50; // the strip below the 640 x 480 map
constexpr int heatEyeHalf = 2;       // an eye's square is 5 x 5 pixels
constexpr int heatWorstRing = 6;     // the ring's radius around the worst miss

// Where the strip's legend puts each verdict's swatch (its top left; the
// swatch is 7 x 7 pixels).
int heatSwatchX(EyeVerdict verdict);
constexpr int heatSwatchY = 480 + 5;

// The heat map at one pixel a canvas pixel. worldName and sweepName go in
// the caption. Precondition: the world of report is linked and the screen
// is open (the map is drawn on its canvas).
Image heatMap(const CoverageReport& report, const std::string& worldName, const std::string& sweepName);
