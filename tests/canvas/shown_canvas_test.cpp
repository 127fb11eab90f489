// What a screen is told changed since it last showed the canvas.
#include <gtest/gtest.h>

#include <vector>

#include "canvas/canvas.h"
#include "canvas/canvas_record.h"
#include "canvas/shown_canvas.h"

namespace {

struct Spot {
  int x, y;
};

struct BandCase {
  const char* name;
  std::vector<Spot> changed;
  int mostParts, bandRows;
  std::vector<CanvasRect> parts;
  int gapColumns = screenWidth; // by default no gap is wide enough to split a band
};

TEST(ShownCanvas, ChangesComeAsBandsCutToTheirChangedColumns) {
  const BandCase cases[] = {
      {"nothing changed", {}, 8, 16, {}},
      {"one pixel", {{5, 7}}, 8, 16, {{5, 7, 6, 8}}},
      {"two rows apart", {{5, 7}, {600, 9}}, 8, 16, {{5, 7, 6, 8}, {600, 9, 601, 10}}},
      {"rows that touch share a band", {{5, 7}, {600, 8}}, 8, 16, {{5, 7, 601, 9}}},
      {"a band is at most bandRows tall", {{1, 0}, {2, 1}, {3, 2}}, 8, 2, {{1, 0, 3, 2}, {3, 2, 4, 3}}},
      {"the last band takes in the rest", {{1, 0}, {2, 5}, {3, 400}}, 2, 16, {{1, 0, 2, 1}, {2, 5, 4, 401}}},
      // Rows are compared a word of eight pixels at a time.
      {"a row's first and last columns", {{0, 3}, {639, 3}}, 8, 16, {{0, 3, 640, 4}}},
      {"either side of a word's boundary", {{7, 3}, {8, 3}}, 8, 16, {{7, 3, 9, 4}}},
      {"inside one word", {{10, 3}, {13, 3}}, 8, 16, {{10, 3, 14, 4}}},
      {"the canvas's last pixel", {{639, 479}}, 8, 16, {{639, 479, 640, 480}}},
      // A band is cut where enough columns did not change.
      {"changes far apart in a band", {{5, 7}, {600, 8}}, 8, 16, {{5, 7, 6, 9}, {600, 7, 601, 9}}, 32},
      {"a gap narrower than gapColumns", {{5, 7}, {30, 8}}, 8, 16, {{5, 7, 31, 9}}, 32},
      {"a gap exactly gapColumns wide", {{5, 7}, {38, 7}}, 8, 16, {{5, 7, 6, 8}, {38, 7, 39, 8}}, 32},
      {"the columns of all a band's rows together",
       {{100, 0}, {110, 1}, {300, 0}},
       8,
       16,
       {{100, 0, 111, 2}, {300, 0, 301, 2}},
       32},
      {"the last part takes in the rest of a cut band",
       {{5, 7}, {600, 7}, {5, 20}},
       2,
       16,
       {{5, 7, 6, 8}, {5, 7, 601, 21}},
       32},
  };
  for (const BandCase& c : cases) {
    SCOPED_TRACE(c.name);
    resetCanvas();
    markCanvasShown();
    for (const Spot s : c.changed) {
      canvas[s.y][s.x] = WHITE;
      noteDrawnPixel(s.x, s.y);
    }
    const std::vector<CanvasRect> parts = changedParts(c.mostParts, c.bandRows, c.gapColumns);
    ASSERT_EQ(parts.size(), c.parts.size());
    for (size_t k = 0; k < parts.size(); k++) {
      EXPECT_EQ(parts[k].x0, c.parts[k].x0) << "part " << k;
      EXPECT_EQ(parts[k].y0, c.parts[k].y0) << "part " << k;
      EXPECT_EQ(parts[k].x1, c.parts[k].x1) << "part " << k;
      EXPECT_EQ(parts[k].y1, c.parts[k].y1) << "part " << k;
    }
    EXPECT_TRUE(changedParts(c.mostParts, c.bandRows, c.gapColumns).empty()) << "what was told counts as shown";
  }
}

} // namespace
