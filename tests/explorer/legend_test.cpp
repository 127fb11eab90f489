// The window's legend: the entries of what the picture shows now, the rest
// folded under "all colours", and a legend too long for the panel scrolled
// by the wheel rather than cut.
#include <gtest/gtest.h>

#include <algorithm>

#include "canvas/canvas.h"
#include "explorer/picture/layers.h"
#include "explorer/picture/screen_layout.h"
#include "explorer/session/compose.h"
#include "explorer/session/panel.h"
#include "explorer/session/session.h"
#include "tests/explorer/maze_explorer.h"

namespace {

void pressKey(Explorer& e, int key) {
  ExplorerEvent press;
  press.kind = ExplorerEvent::Kind::key;
  press.key = key;
  handleEvent(e, press);
}

// The groups listed before the fold, in order, and the colours the closed fold holds.
std::string groupsBeforeFold(const std::vector<LegendRow>& rows) {
  std::string groups;
  for (const LegendRow& row : rows) {
    if (row.kind == LegendRow::Kind::fold) break;
    if (row.kind == LegendRow::Kind::group) groups += (groups.empty() ? "" : ", ") + row.text;
  }
  return groups;
}

bool folds(const std::vector<LegendRow>& rows, std::uint32_t rgb) {
  for (const LegendRow& row : rows)
    if (row.kind == LegendRow::Kind::fold) return std::count(row.folded.begin(), row.folded.end(), rgb) == 1;
  return false;
}

TEST(WindowLegend, ListsWhatThePictureShowsAndFoldsTheRest) {
  struct Case {
    const char* keys;
    const char* groups;
    std::uint32_t folded, notFolded;
  };
  const Case cases[] = {
      {"", "map, panorama, timeline", missedRgb, palette[seenFillColor]},
      {"t", "map, truth, panorama, timeline", callEdgeRgb, missedRgb},
      {"n", "map, steps, panorama, timeline", truthRgb, callEdgeRgb},
      {"xx", "map, both sweeps, panorama, timeline", handleRgb, soundOnlyRgb},
      {"v", "map, panorama, timeline, editor", treeArcRgb, palette[seenFillColor]}, // its white is also the tree's
      {"pc", "map, panorama, timeline, which call (p), tree (c)", truthRgb, askedRgb},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("keys \"") + c.keys + "\"");
    Explorer e = mazeExplorer();
    for (const char* k = c.keys; *k; k++) pressKey(e, *k);
    const std::vector<LegendRow> rows = legendRows(e);
    EXPECT_EQ(groupsBeforeFold(rows), c.groups);
    EXPECT_TRUE(folds(rows, c.folded)) << std::hex << c.folded;
    EXPECT_FALSE(folds(rows, c.notFolded)) << std::hex << c.notFolded;
  }
}

TEST(WindowLegend, TheFoldOpensOnAClickAndHoldsEveryOtherEntry) {
  Explorer e = mazeExplorer();
  const std::vector<LegendRow> closed = legendRows(e);
  // The fold's row: find where the panel draws it, and click there.
  ExplorerPicture picture = composeExplorer(e);
  int foldY = -1;
  for (const ScreenText& line : picture.text)
    if (line.text.rfind("all colours", 0) == 0) foldY = line.y;
  ASSERT_GE(foldY, 0) << "the fold is drawn";
  EXPECT_FALSE(onLegendFold(e, panelLeft + 10, foldY - 4)) << "the row above it is not the fold";
  ExplorerEvent click;
  click.kind = ExplorerEvent::Kind::press;
  click.x = panelLeft + 10, click.y = foldY + 4;
  handleEvent(e, click);
  ASSERT_TRUE(e.shown.allColours);
  const std::vector<LegendRow> open = legendRows(e);
  size_t entries = 0;
  for (const LegendRow& row : open) entries += row.kind == LegendRow::Kind::entry && row.entry;
  EXPECT_EQ(entries, legendEntries().size()) << "every entry once, shown or folded";
  EXPECT_GT(open.size(), closed.size());
  handleEvent(e, click);
  EXPECT_FALSE(e.shown.allColours) << "a second click folds it again";
}

TEST(WindowLegend, AWindowOntoRowsThatDoNotFit) {
  struct Case {
    int rows, room, scroll;
    LegendWindow expected;
  };
  const Case cases[] = {
      {10, 20, 0, {0, 10, false, 0}},   // all of it fits
      {10, 20, 7, {0, 10, false, 0}},   // and does not scroll
      {30, 10, 0, {0, 9, true, 21}},    // the top, and a row that says so
      {30, 10, 5, {5, 9, true, 21}},    // scrolled
      {30, 10, 100, {21, 9, true, 21}}, // no further than the last row
      {30, 10, -3, {0, 9, true, 21}},   // nor before the first
      {30, 1, 0, {0, 1, false, 0}},     // one row's room: no room to say more
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + " rows in " + std::to_string(c.room) + ", scrolled " +
                 std::to_string(c.scroll));
    const LegendWindow w = legendWindow(c.rows, c.room, c.scroll);
    EXPECT_EQ(w.first, c.expected.first);
    EXPECT_EQ(w.count, c.expected.count);
    EXPECT_EQ(w.cut, c.expected.cut);
    EXPECT_EQ(w.lastScroll, c.expected.lastScroll);
  }
}

// A long status (the editor's words, asking, a step's narration) over the
// whole legend: the panel shows what fits, says so, and the wheel scrolls it.
TEST(WindowLegend, ALongLegendScrollsInsteadOfBeingCut) {
  Explorer e = mazeExplorer();
  for (const char k : {'n', 'n', 't', 'x', 'x', 'v'}) pressKey(e, k);
  e.shown.allColours = true;
  const auto scrolledText = [&] {
    const ExplorerPicture picture = composeExplorer(e);
    std::string said, first;
    for (const ScreenText& line : picture.text) {
      EXPECT_LE(line.y + explorerLineHeight, explorerHeight + 2) << "drawn off the picture: " << line.text;
      if (line.text.rfind("lines ", 0) == 0) said = line.text;
    }
    return said;
  };
  const std::string top = scrolledText();
  ASSERT_EQ(top.rfind("lines 1-", 0), 0u) << "the panel says it shows part of the legend: " << top;
  EXPECT_NE(top.find("the wheel here scrolls"), std::string::npos) << top;
  ExplorerEvent wheel;
  wheel.kind = ExplorerEvent::Kind::wheel;
  wheel.key = -2; // towards the user: down the legend
  wheel.x = panelLeft + 50, wheel.y = 600;
  handleEvent(e, wheel);
  EXPECT_EQ(e.shown.legendScroll, 6);
  EXPECT_EQ(scrolledText().rfind("lines 7-", 0), 0u) << scrolledText();
  for (int k = 0; k < 40; k++) handleEvent(e, wheel);
  EXPECT_EQ(e.shown.legendScroll, legendScrollLimit(e)) << "no further than its last row";
  const std::string bottom = scrolledText();
  const std::string total = " of " + std::to_string(legendRows(e).size());
  EXPECT_NE(bottom.find("-" + std::to_string(legendRows(e).size()) + total), std::string::npos) << bottom;
}

} // namespace
