// The wall samples as the eye would see them all around: one column per
// sample at its angle around the eye, as tall as it is near. This is what
// sampling walls as columns is for.
#pragma once

#include <vector>

#include "explorer/picture/image.h"
#include "visibility/compare.h"

// Angles run left to right from straight down the map, through left (west),
// up (north, the strip's middle) and right, back to down.
struct PanoramaStrip {
  int top;
  int height;
  int width; // from the picture's left edge
};

// The strip's x for the direction from eye to p, 0 .. width - 1.
int panoramaColumn(int width, Vec2D eye, Vec2D p);

// Where the directions around the eye fall on a strip of `width` columns,
// and their names, left to right: "down", "left", "up", "right", "down".
struct PanoramaLabel {
  int x;
  const char* name;
};
std::vector<PanoramaLabel> panoramaLabels(int width);

// Where a column at `at` stands on the strip: its x, and its top and
// height, centred on the horizon and as tall as it is near.
struct PanoramaBar {
  int x, top, height;
};
PanoramaBar panoramaBar(PanoramaStrip strip, Vec2D eye, Vec2D at);

constexpr std::uint32_t panoramaSkyRgb = 0x101018;
constexpr std::uint32_t panoramaHorizonRgb = 0x383850;

// The strip with every column; those listed in unseen (indexes of columns)
// in the unseen colour.
// Those in marked (an answer's) are drawn over the rest in the mark colour,
// the strip's full height.
void drawPanorama(Image& image, PanoramaStrip strip, Vec2D eye, const std::vector<SweptColumn>& columns,
                  const std::vector<int>& unseen, const std::vector<int>& marked = {});
