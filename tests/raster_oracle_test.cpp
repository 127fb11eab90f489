// The clipped line against the straightforward one it replaced: the same
// pixels, byte for byte, for lines near, across and far beyond the canvas.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <sstream>
#include <vector>

#include "platform/canvas.h"
#include "platform/scripted.h"
#include "tests/reference_line.h"

namespace {

struct Segment {
  int x1, y1, x2, y2;
};

std::uint8_t expected[screenHeight][screenWidth];

// The first pixel where the canvas and the oracle differ, as a message.
std::string firstDifference() {
  for (int y = 0; y < screenHeight; y++)
    for (int x = 0; x < screenWidth; x++)
      if (canvas[y][x] != expected[y][x]) {
        std::ostringstream s;
        s << "pixel (" << x << ", " << y << ") holds " << int(canvas[y][x]) << ", expected " << int(expected[y][x]);
        return s.str();
      }
  return "";
}

struct Spread {
  const char* name;
  int low, high;            // coordinates drawn from [low, high]
  bool axisAligned = false; // every other segment horizontal or vertical
};

TEST(RasterOracle, ClippedLinesMatchTheStepByStepLine) {
  const Spread spreads[] = {
      {"on and near the canvas", -50, 700},
      {"well beyond the canvas", -3000, 3000},
      {"at the ends of 16 bits", -32768, 32767},
      {"axis-aligned", -1000, 1000, true},
  };
  std::mt19937 random(7);
  for (const Spread& spread : spreads) {
    SCOPED_TRACE(spread.name);
    resetScript();
    resetCanvas();
    std::memcpy(expected, canvas, sizeof expected);
    std::uniform_int_distribution<int> coordinate(spread.low, spread.high);
    for (int batch = 0; batch < 200; batch++) {
      std::vector<Segment> drawn;
      for (int k = 0; k < 40; k++) {
        Segment s{coordinate(random), coordinate(random), coordinate(random), coordinate(random)};
        if (spread.axisAligned && k % 2) (k % 4 == 1 ? s.y2 : s.x2) = k % 4 == 1 ? s.y1 : s.x1;
        if (k % 8 == 0) s.x2 = s.x1 + (s.y2 - s.y1); // a diagonal
        const int color = 1 + (batch * 40 + k) % 15;
        setcolor(color);
        line(s.x1, s.y1, s.x2, s.y2);
        referenceLine(expected, s.x1, s.y1, s.x2, s.y2, static_cast<std::uint8_t>(color));
        drawn.push_back(s);
      }
      const std::string difference = firstDifference();
      if (difference.empty()) continue;
      std::ostringstream lines;
      for (const Segment& s : drawn) lines << " (" << s.x1 << "," << s.y1 << ")-(" << s.x2 << "," << s.y2 << ")";
      FAIL() << difference << " after batch " << batch << " of the lines" << lines.str();
    }
  }
}

} // namespace
