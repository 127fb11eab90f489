// The window's legend: what the picture shows now, the rest folded, and a
// window onto it that scrolls when the status above leaves too little room.
#include <algorithm>

#include "explorer/picture/legend.h"
#include "explorer/picture/screen_layout.h"
#include "explorer/session/panel.h"

namespace {

constexpr std::uint32_t headingRgb = 0xFFFFFF;
constexpr std::uint32_t textRgb = 0xD0D0D0;
constexpr std::uint32_t foldRgb = 0xA0C0FF;
constexpr int sampleWidth = 24;
constexpr int chipSize = 7; // a closed fold's sample of each colour it holds

// A heading is added whenever the group differs from that of the entry before, so entries of one
// group must stand together or its heading repeats. legendRows keeps the order of legendEntries
// when it splits them.
void addEntries(std::vector<LegendRow>& rows, const std::vector<const LegendEntry*>& entries) {
  const char* group = "";
  for (const LegendEntry* entry : entries) {
    if (std::string(group) != entry->group) rows.push_back({LegendRow::Kind::group, nullptr, entry->group, {}});
    group = entry->group;
    // The words start 34 pixels in, past the sample; at 7 pixels a character, as drawLegend
    // reckons, that takes up nearly 5 columns.
    const std::vector<std::string> lines = wrapText(entry->words, panelColumns - 5);
    for (size_t k = 0; k < lines.size(); k++)
      rows.push_back({LegendRow::Kind::entry, k == 0 ? entry : nullptr, lines[k], {}});
  }
}

// Where the legend's rows begin: under the status and the legend's heading.
int legendTop(const Explorer& e) { return layOutStatus(e, nullptr) + explorerLineHeight; }

// Counts whole rows: 100 pixels left under the heading make room for 7 rows of 14. The scroll kept
// may be too far for a legend that has since become shorter; legendWindow clamps it.
LegendWindow windowOf(const Explorer& e, int rows) {
  return legendWindow(rows, (explorerHeight - legendTop(e)) / legendLineHeight, e.shown.legendScroll);
}

bool legendInPanel(const Explorer& e) { return e.shown.legend && !e.shown.help && !e.shown.tree; }

} // namespace

// The names must match the groups of legendEntries exactly; one not listed here counts as shown.
bool groupShownNow(const Explorer& e, const std::string& group) {
  if (group == "steps") return e.playback.stepping;
  if (group == "truth") return e.shown.truth;
  if (group == "both sweeps") return e.shown.sweep == SweepView::both;
  if (group == "editor") return e.edit.on;
  if (group == "which call (p)") return e.input.asking;
  if (group == "tree (c)") return e.shown.tree;
  if (group == "zoom (wheel, 0 fits)") return !(e.viewing.map == MapView{});
  return true; // the map, the panorama and the timeline are always there
}

std::vector<LegendRow> legendRows(const Explorer& e) {
  std::vector<const LegendEntry*> now, rest;
  // Keeps pointers to the entries beyond this loop, and the rows returned carry them on, so the
  // entries must outlive the rows.
  for (const LegendEntry& entry : legendEntries()) (groupShownNow(e, entry.group) ? now : rest).push_back(&entry);
  std::vector<LegendRow> rows;
  addEntries(rows, now);
  if (rest.empty()) return rows;
  const bool open = e.shown.allColours;
  LegendRow fold{LegendRow::Kind::fold, nullptr, open ? "all colours (click to fold)" : "all colours (click):", {}};
  // A colour shared by several entries gets one sample, in the order first met. An open fold has
  // none, as its entries follow below it.
  for (const LegendEntry* entry : rest)
    if (!open && std::find(fold.folded.begin(), fold.folded.end(), entry->rgb) == fold.folded.end())
      fold.folded.push_back(entry->rgb);
  rows.push_back(fold);
  if (open) addEntries(rows, rest);
  return rows;
}

LegendWindow legendWindow(int rows, int room, int scroll) {
  LegendWindow window;
  // With room for fewer than two rows there is no place for both an entry and the scrolling line,
  // so it shows what fits and doesn't scroll. A negative room counts as 0.
  if (rows <= room || room < 2) return window.count = std::clamp(room, 0, rows), window;
  window.cut = true;
  window.count = room - 1;
  // With 30 rows and room for 10, 9 are shown and the scroll stops at 21, where rows 22 to 30 are
  // in view.
  window.lastScroll = rows - window.count;
  window.first = std::clamp(scroll, 0, window.lastScroll);
  return window;
}

int legendScrollLimit(const Explorer& e) { return windowOf(e, static_cast<int>(legendRows(e).size())).lastScroll; }

bool onLegendFold(const Explorer& e, int x, int y) {
  if (!legendInPanel(e) || x < panelLeft) return false;
  const std::vector<LegendRow> rows = legendRows(e);
  const LegendWindow window = windowOf(e, static_cast<int>(rows.size()));
  // Division rounds towards zero, so a y a few pixels above the legend would also land on its
  // first row; the test against legendTop rules that out. Both bounds come before the lookup in
  // rows, and the scrolling line lies outside them.
  const int row = (y - legendTop(e)) / legendLineHeight + window.first;
  return y >= legendTop(e) && row < window.first + window.count &&
         rows[static_cast<size_t>(row)].kind == LegendRow::Kind::fold;
}

void drawLegend(Image& image, std::vector<ScreenText>& text, const Explorer& e) {
  if (!legendInPanel(e)) return;
  int y = legendTop(e);
  text.push_back({panelLeft, y - explorerLineHeight, headingRgb, "legend (l hides it)"});
  const std::vector<LegendRow> rows = legendRows(e);
  const LegendWindow window = windowOf(e, static_cast<int>(rows.size()));
  for (int k = window.first; k < window.first + window.count; k++, y += legendLineHeight) {
    const LegendRow& row = rows[static_cast<size_t>(k)];
    if (row.kind != LegendRow::Kind::entry) {
      text.push_back({panelLeft, y, row.kind == LegendRow::Kind::fold ? foldRgb : headingRgb, row.text});
      // Estimates where the words end at 7 pixels a character, so that the samples follow them. A
      // group's row has no folded colours and draws none.
      int x = panelLeft + 7 * static_cast<int>(row.text.size()) + 8;
      for (const std::uint32_t rgb : row.folded)
        fillRect(image, x, y + (legendLineHeight - chipSize) / 2, chipSize, chipSize, rgb), x += chipSize + 2;
      continue;
    }
    if (row.entry) drawLegendSample(image, panelLeft + 4, y + 2, sampleWidth, legendLineHeight - 4, *row.entry);
    text.push_back({panelLeft + sampleWidth + 10, y, textRgb, row.text});
  }
  // After the loop y is at the row legendWindow held back for this line.
  if (window.cut)
    text.push_back({panelLeft, y, foldRgb,
                    "lines " + std::to_string(window.first + 1) + "-" + std::to_string(window.first + window.count) +
                        " of " + std::to_string(rows.size()) + ": the wheel here scrolls"});
}
