/*
 * Maps between steps and pixels of the call bar and draws it. callAtTimeline and timelineColumn
 * undo each other up to rounding and must keep the same scale, or a click would put the handle
 * elsewhere.
 */
#include "explorer/picture/timeline.h"

#include <algorithm>
#include <cmath>

#include "explorer/picture/screen_layout.h"

namespace {

constexpr int barLeft = 6;
constexpr int barWidth = mapWidth - 2 * barLeft;

} // namespace

bool onTimeline(int x, int y) { return x >= 0 && x < mapWidth && y >= timelineTop && y < timelineTop + timelineHeight; }

int callAtTimeline(int x, int calls) {
  if (calls <= 0) return 0;
  // barWidth is 628, so x 6 is step 0 and x 633 the last step; with 10 calls, x 320 gives 314 /
  // 627 * 10, rounded to 5, and timelineColumn puts step 5 back at 320.
  const double along = double(x - barLeft) / (barWidth - 1);
  return std::max(0, std::min(calls, static_cast<int>(std::lround(along * calls))));
}

int timelineColumn(int step, int calls) {
  return barLeft + (calls > 0 ? static_cast<int>(std::lround(double(step) / calls * (barWidth - 1))) : 0);
}

void drawTimeline(Image& image, int step, int calls, const std::vector<LosingCall>& losing, std::uint32_t markRgb,
                  const std::vector<int>& marked, std::uint32_t askRgb) {
  const int top = timelineTop + 4, height = timelineHeight - 8;
  fillRect(image, barLeft, top, barWidth, height, timelineBackRgb);
  fillRect(image, barLeft, top, timelineColumn(step, calls) - barLeft + 1, height, timelineShownRgb);
  // A loss is marked at the step that shows its call made.
  for (const LosingCall& l : losing)
    fillRect(image, timelineColumn(l.call + 1, calls) - 1, top - 3, 3, height + 6, markRgb);
  for (const int call : marked) fillRect(image, timelineColumn(call + 1, calls), top - 3, 2, height + 6, askRgb);
  // Drawn last so that no mark covers the handle.
  fillRect(image, timelineColumn(step, calls) - 2, timelineTop, 5, timelineHeight, timelineHandleRgb);
}
