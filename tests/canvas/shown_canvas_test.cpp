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

void expectParts(const std::vector<CanvasRect>& parts, const std::vector<CanvasRect>& expected) {
  ASSERT_EQ(parts.size(), expected.size());
  for (size_t k = 0; k < parts.size(); k++) {
    EXPECT_EQ(parts[k].x0, expected[k].x0) << "part " << k;
    EXPECT_EQ(parts[k].y0, expected[k].y0) << "part " << k;
    EXPECT_EQ(parts[k].x1, expected[k].x1) << "part " << k;
    EXPECT_EQ(parts[k].y1, expected[k].y1) << "part " << k;
  }
}

TEST(ShownCanvas, ChangesComeAsBandsCutToTheirChangedColumns) {
  const BandCase cases[] = {
      {"nothing changed", {}, 8, 16, {}},
      {"one pixel", {{5, 7}}, 8, 16, {{5, 7, 6, 8}}},
      {"two rows apart", {{5, 7}, {600, 9}}, 8, 16, {{5, 7, 6, 8}, {600, 9, 601, 10}}},
      {"rows that touch share a band", {{5, 7}, {600, 8}}, 8, 16, {{5, 7, 601, 9}}},
      {"a band is at most bandRows tall", {{1, 0}, {2, 1}, {3, 2}}, 8, 2, {{1, 0, 3, 2}, {3, 2, 4, 3}}},
      {"the last band takes in the rest", {{1, 0}, {2, 5}, {3, 400}}, 2, 16, {{1, 0, 2, 1}, {2, 5, 4, 401}}},
      // Rows are compared a block of sixteen pixels at a time.
      {"a row's first and last columns", {{0, 3}, {639, 3}}, 8, 16, {{0, 3, 640, 4}}},
      {"either side of a block's boundary", {{15, 3}, {16, 3}}, 8, 16, {{15, 3, 17, 4}}},
      {"a block's first and last columns", {{16, 3}, {31, 3}}, 8, 16, {{16, 3, 32, 4}}},
      {"inside one block", {{10, 3}, {13, 3}}, 8, 16, {{10, 3, 14, 4}}},
      {"a row's last column alone", {{639, 3}}, 8, 16, {{639, 3, 640, 4}}},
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
      // A band's columns are marked sixty-four to a word.
      {"a run of changed columns across a word of marks",
       {{60, 7}, {63, 7}, {64, 8}, {70, 7}, {200, 7}},
       8,
       16,
       {{60, 7, 71, 9}, {200, 7, 201, 9}},
       32},
      {"a gap across a word of marks, a column short", {{50, 7}, {82, 7}}, 8, 16, {{50, 7, 83, 8}}, 32},
      {"a gap across a word of marks, wide enough", {{50, 7}, {83, 7}}, 8, 16, {{50, 7, 51, 8}, {83, 7, 84, 8}}, 32},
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
    expectParts(changedParts(c.mostParts, c.bandRows, c.gapColumns), c.parts);
    EXPECT_TRUE(changedParts(c.mostParts, c.bandRows, c.gapColumns).empty()) << "what was told counts as shown";
  }
}

// A row drawn over more widely than it changed, as a fill over what was
// there is: the change is found wherever it lies in what was drawn, the
// blocks passed over four at a time or one at a time.
struct DrawnRowCase {
  const char* name;
  int drawnFrom, drawnTo;   // the columns of the row drawn over, inclusive
  std::vector<int> changed; // those of them that changed
  int x0, x1;               // the one part expected, [x0, x1); none when they are equal
};

TEST(ShownCanvas, ChangesAreFoundAnywhereInWhatWasDrawn) {
  const DrawnRowCase cases[] = {
      {"drawn over, unchanged", 5, 600, {}, 0, 0},
      {"the row's first column", 0, 639, {0}, 0, 1},
      {"a block's last column", 0, 639, {15}, 15, 16},
      {"the first column after four blocks", 0, 639, {64}, 64, 65},
      {"the last column before them", 0, 639, {63}, 63, 64},
      {"the middle of the row", 0, 639, {300}, 300, 301},
      {"the first column of the last four blocks", 0, 639, {576}, 576, 577},
      {"the row's last column", 0, 639, {639}, 639, 640},
      {"near both ends", 0, 639, {1, 638}, 1, 639},
      {"at both ends of a reach that starts and ends inside a block", 5, 600, {5, 600}, 5, 601},
  };
  constexpr int row = 3;
  for (const DrawnRowCase& c : cases) {
    SCOPED_TRACE(c.name);
    resetCanvas();
    markCanvasShown();
    noteDrawn(row, c.drawnFrom, c.drawnTo);
    for (const int x : c.changed) canvas[row][x] = WHITE;
    std::vector<CanvasRect> expected;
    if (c.x0 < c.x1) expected.push_back({c.x0, row, c.x1, row + 1});
    expectParts(changedParts(8, 16, screenWidth), expected);
    EXPECT_TRUE(changedParts(8, 16, screenWidth).empty()) << "what was told counts as shown";
  }
}

} // namespace
