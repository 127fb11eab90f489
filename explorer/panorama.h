// The wall samples as the eye would see them all around: one column per
// sample at its angle around the eye, as tall as it is near. This is what
// sampling walls as columns is for.
#pragma once

#include <vector>

#include "explorer/image.h"
#include "visibility/compare.h"

// Angles run left to right from straight down the map, through left (west),
// up (north, the strip's middle) and right, back to down.
struct PanoramaStrip {
  int top;
  int height;
};

// The strip's x for the direction from eye to p, 0 .. width - 1.
int panoramaColumn(int width, Vec2D eye, Vec2D p);

// The strip with every column; those listed in unseen (indexes of columns)
// in the unseen colour.
void drawPanorama(Image& image, PanoramaStrip strip, Vec2D eye, const std::vector<SweptColumn>& columns,
                  const std::vector<int>& unseen);
