#include "figures/frame_floor.h"

#include <algorithm>
#include <cstring>

#include "app/frame.h"
#include "canvas/canvas.h"
#include "canvas/canvas_record.h"
#include "canvas/run_fill.h"
#include "view/draw.h"

namespace {

// The runs of row y where the frame differs from the map, each of one colour.
void addRowRuns(const std::uint8_t* map, int y, FrameFloor& floor) {
  const std::uint8_t* row = canvas[y];
  const std::uint8_t* kept = map + static_cast<size_t>(y) * screenWidth;
  for (int x = 0; x < screenWidth;) {
    if (row[x] == kept[x]) {
      x++;
      continue;
    }
    int end = x + 1;
    while (end < screenWidth && row[end] == row[x] && row[end] != kept[end]) end++;
    floor.runs.push_back({y * screenWidth + x, end - x, row[x]});
    floor.pixels += end - x;
    x = end;
  }
}

} // namespace

FrameFloor floorOfFrame() {
  FrameFloor floor;
  drawMap();
  floor.map.assign(&canvas[0][0], &canvas[0][0] + sizeof canvas);
  drawFrame();
  for (int y = 0; y < screenHeight; y++) addRowRuns(floor.map.data(), y, floor);
  return floor;
}

void writeFloor(const FrameFloor& floor) {
  std::uint8_t* pixels = &canvas[0][0];
  std::memcpy(pixels, floor.map.data(), sizeof canvas);
  for (const FrameFloor::Run& run : floor.runs) fillRun(pixels + run.offset, static_cast<size_t>(run.count), run.color);
  noteAllUnshown(); // written behind the record's back
}

double FrameAgainstFloor::ratio() const { return frameUs.median / std::max(floorUs.median, 1e-3); }

FrameAgainstFloor frameAgainstFloor(long frames) {
  const FrameFloor floor = floorOfFrame();
  std::vector<double> frameUs, floorUs;
  const auto frame = [] { drawFrame(); };
  const auto floorP = [&floor] { writeFloor(floor); };
  for (long k = 0; k < frames; k++) {
    floorUs.push_back(microsecondsOf(floorP));
    // A frame after a frame, as the program draws them: the first after P
    // cannot know what P changed, and copies the whole map.
    drawFrame();
    frameUs.push_back(microsecondsOf(frame));
  }
  return {spreadOf(frameUs), spreadOf(floorUs), floor.pixels};
}
