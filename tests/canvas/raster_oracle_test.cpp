// The clipped line and the edge-walking fill against the straightforward
// rasteriser they replaced: the same pixels, byte for byte, for shapes near,
// across and far beyond the canvas.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "canvas/canvas.h"
#include "canvas/triangle_fill.h"
#include "platform/scripted.h"
#include "tests/canvas/reference_raster.h"

namespace {

struct Segment {
  int x1, y1, x2, y2;
};

// Shared by the tests below, so each shape drawn on the canvas must also be drawn here, in the
// same order and colour, or the two drift apart.
std::uint8_t expected[screenHeight][screenWidth];

// A fresh canvas, and the oracle's pixels the same.
void startBoth() {
  resetScript();
  resetCanvas();
  std::memcpy(expected, canvas, sizeof expected);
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
  // The seed is constant, so a failing batch comes back on the next run with the same standard
  // library.
  std::mt19937 random(7);
  for (const Spread& spread : spreads) {
    SCOPED_TRACE(spread.name);
    startBoth();
    std::uniform_int_distribution<int> coordinate(spread.low, spread.high);
    for (int batch = 0; batch < 200; batch++) {
      std::vector<Segment> drawn;
      for (int k = 0; k < 40; k++) {
        Segment s{coordinate(random), coordinate(random), coordinate(random), coordinate(random)};
        // Only odd k are changed: k = 1, 5, 9 become horizontal (y2 = y1) and k = 3, 7, 11
        // vertical (x2 = x1). The diagonals below take even k, so the two never meet.
        if (spread.axisAligned && k % 2) (k % 4 == 1 ? s.y2 : s.x2) = k % 4 == 1 ? s.y1 : s.x1;
        // Equal distances in x and y sit on the border between steep and shallow lines. From (10,
        // 20) with y2 = 50, x2 becomes 40. The new x2 may fall outside the spread.
        if (k % 8 == 0) s.x2 = s.x1 + (s.y2 - s.y1); // a diagonal
        if (k % 8 == 4) s.x2 = s.x1 - (s.y2 - s.y1); // and the other way
        // Colours run from 1 to 15 and neighbouring segments differ, so the order in which they
        // overlap shows too.
        const int color = 1 + (batch * 40 + k) % 15;
        setcolor(color);
        line(s.x1, s.y1, s.x2, s.y2);
        referenceLine(expected, s.x1, s.y1, s.x2, s.y2, static_cast<std::uint8_t>(color));
        drawn.push_back(s);
      }
      // Nothing is cleared between batches. Comparing after each one, and leaving the test at the
      // first difference, keeps the list of suspects down to 40 lines.
      const std::string difference = canvasDifference(expected);
      if (difference.empty()) continue;
      std::ostringstream lines;
      for (const Segment& s : drawn) lines << " (" << s.x1 << "," << s.y1 << ")-(" << s.x2 << "," << s.y2 << ")";
      FAIL() << difference << " after batch " << batch << " of the lines" << lines.str();
    }
  }
}

TEST(RasterOracle, TrianglesFilledByWalkingEdgesMatchTheScanlineFill) {
  const Spread spreads[] = {
      {"on and near the canvas", -50, 700},
      {"well beyond the canvas", -3000, 3000},
      {"at the ends of 16 bits", -32768, 32767},
      {"flat and thin: corners on a small grid", 0, 12},
  };
  std::mt19937 random(11);
  for (const Spread& spread : spreads) {
    SCOPED_TRACE(spread.name);
    startBoth();
    std::uniform_int_distribution<int> coordinate(spread.low, spread.high);
    for (int k = 0; k < 3000; k++) {
      int xy[6];
      for (int& c : xy) c = coordinate(random);
      // Only the last spread has low == 0. Even indices are x and odd ones y, so its corners land
      // in 300..312 by 200..212, often sharing a row or column.
      if (spread.low == 0) // a tiny triangle somewhere on the canvas
        for (int c = 0; c < 6; c++) xy[c] += c % 2 ? 200 : 300;
      // The fill alone, since the outline drawn over it would hide its edges.
      const auto fill = static_cast<std::uint8_t>(1 + k % 15);
      fillTriangleRows(xy, fill);
      referenceFill(expected, 3, xy, fill);
      // Comparing the whole canvas is the slow part, so it is done after every 50th triangle. The
      // last one, k = 2999, is among them, so no triangle goes uncompared.
      if (k % 50 != 49) continue;
      const std::string difference = canvasDifference(expected);
      if (!difference.empty())
        FAIL() << difference << " after triangle " << k << " (" << xy[0] << "," << xy[1] << ") (" << xy[2] << ","
               << xy[3] << ") (" << xy[4] << "," << xy[5] << ") or one of the 49 before it";
    }
  }
}

TEST(RasterOracle, CirclesFromTheTableMatchTheMidpointWalk) {
  std::mt19937 random(3);
  std::uniform_int_distribution<int> coordinate(-10, 650);
  startBoth();
  for (int k = 0; k < 20000; k++) {
    // Four circles in five have radius 2; the others range over 1 to 7, as k = 5 gives 6 and k =
    // 10 gives 4. Scaling by 3/4 brings y to -7..487, just past the top and bottom edges.
    const int x = coordinate(random), y = coordinate(random) * 3 / 4, radius = k % 5 == 0 ? 1 + k % 7 : 2;
    const auto color = static_cast<std::uint8_t>(1 + k % 15);
    setcolor(color);
    circle(x, y, radius);
    referenceCircle(expected, x, y, radius, color);
  }
  EXPECT_EQ(canvasDifference(expected), "");
}

TEST(RasterOracle, FillpolyIsTheFillThenTheOutline) {
  std::mt19937 random(5);
  std::uniform_int_distribution<int> coordinate(-200, 900);
  startBoth();
  for (int k = 0; k < 500; k++) {
    int xy[6];
    for (int& c : xy) c = coordinate(random);
    const auto fill = static_cast<std::uint8_t>(1 + k % 15), edge = static_cast<std::uint8_t>(1 + (k * 7) % 15);
    setfillstyle(solidFill, fill);
    setcolor(edge);
    fillpoly(3, xy);
    referenceFill(expected, 3, xy, fill);
    // The outline must follow the fill, as it overwrites the fill's border pixels. The last edge,
    // e = 2, wraps round to corner 0 and closes the triangle.
    for (int e = 0; e < 3; e++)
      referenceLine(expected, xy[2 * e], xy[2 * e + 1], xy[2 * ((e + 1) % 3)], xy[2 * ((e + 1) % 3) + 1], edge);
  }
  EXPECT_EQ(canvasDifference(expected), "");
}

} // namespace
