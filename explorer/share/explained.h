// What the screen shows, to keep and to share: the map through its view
// with every layer that is on (the current call's edge and wedge while
// stepping, the truth while shown, ...), the panorama under it, and a
// caption of the step and the figures; as a picture, and as the steps of
// a GIF. svg_frame.h makes the same as shapes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "explorer/picture/image.h"
#include "explorer/picture/screen_layout.h"
#include "explorer/session/explorer.h"

// "step 4 of 20 | eye (21, 63), triangle 11 | visible 11 of 12, missed 1,
// over-filled 0, unseen 0 | designed": plain ASCII, one line that the
// picture's width holds (the triangle, then the eye, left out when it
// would not).
std::string captionOf(const Explorer& explorer);

constexpr int captionHeight = 14;
constexpr int explainedHeight = pictureHeight + captionHeight;
constexpr std::uint32_t captionRgb = 0xD0D0D0;

// mapWidth x explainedHeight: the map and the panorama as the screen shows
// them, the caption under them. Precondition: the world is linked and the
// canvas is open (it is drawn on).
Image explainedPicture(const Explorer& explorer);

// The explained pictures of steps from, from + every, ... and to (clamped
// to 0 .. the calls), as palette indices into colours: every colour they
// hold, up to 256 (any more take the nearest of those).
struct ExplainedSteps {
  std::vector<std::vector<std::uint8_t>> frames;
  std::vector<std::uint32_t> colours;
};
ExplainedSteps explainedSteps(const Explorer& explorer, int from, int to, int every = 1);
