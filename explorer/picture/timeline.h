// The window's timeline: a bar under the panorama across the map's width,
// from before the first call (left end) to after the last (right end), with
// the calls shown so far filled in, a mark at each call that loses a
// triangle, and a handle at the current step. A click or a drag on it
// puts the steps there.
#pragma once

#include <vector>

#include "explorer/picture/image.h"
#include "explorer/record/swept_frame.h"

constexpr std::uint32_t timelineBackRgb = 0x202028;
constexpr std::uint32_t timelineShownRgb = 0x5060A0; // the calls shown
constexpr std::uint32_t timelineHandleRgb = 0xFFFFFF;

// Whether the pixel (x, y) of the picture is on the timeline.
bool onTimeline(int x, int y);

// The step a pixel's column of the timeline stands for (0 .. calls); any x,
// clamped to the bar.
int callAtTimeline(int x, int calls);

// The column of the bar where step `step` of calls stands.
int timelineColumn(int step, int calls);

// Precondition: the image holds the explorer's whole picture; step is the
// calls shown (0 .. calls).
// marked: the calls an answer names, ticked in askRgb.
void drawTimeline(Image& image, int step, int calls, const std::vector<LosingCall>& losing, std::uint32_t markRgb,
                  const std::vector<int>& marked = {}, std::uint32_t askRgb = 0);
