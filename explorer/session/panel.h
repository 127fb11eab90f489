// The status and the legend beside the map, and the key help over it:
// drawn into the window's picture, or handed to a screen that shows them as
// its own text (the page).
#pragma once

#include <string>
#include <vector>

#include "explorer/picture/image.h"
#include "explorer/picture/legend.h"
#include "explorer/session/session.h"

// The status, a line each, before wrapping: what the current call does, the
// eye, the sweep's figures, the truth's, the sweep and steps, what check
// finds (the first few), and what the keys or the editor offer.
std::vector<std::string> statusLines(const Explorer& explorer);

// text cut into lines of at most `columns` characters, at spaces where it can be.
std::vector<std::string> wrapText(const std::string& text, int columns);

// The status (wrapped to the panel), then the legend unless it is hidden;
// with the help shown, what each figure means in place of the legend.
void drawPanel(Image& image, std::vector<ScreenText>& text, const Explorer& explorer);

// The status's lines, wrapped, at their places in the panel (into text,
// when given); returns where what is under them begins.
int layOutStatus(const Explorer& explorer, std::vector<ScreenText>* text);

// The legend's rows sit closer than the status's lines: a sample is
// shorter than a line of text.
constexpr int legendLineHeight = 14;

// The window's legend (panel_legend.cpp): first the entries of what the
// picture shows now (the map, the panorama and the timeline always; the
// steps, the truth, both sweeps, the editor, which call, the tree and the
// zoom while they are on), each group under its name; then a fold holding every other
// entry, "all colours", which a click opens (shown.allColours) and closes.
// A row a line of the panel; an entry's sample is on its first row.
struct LegendRow {
  enum class Kind { group, entry, fold } kind;
  const LegendEntry* entry; // on an entry's first row; null elsewhere
  std::string text;
  std::vector<std::uint32_t> folded; // on a closed fold: each colour it holds, drawn as a small sample
};
bool groupShownNow(const Explorer& explorer, const std::string& group);
std::vector<LegendRow> legendRows(const Explorer& explorer);

// Which of `rows` rows a panel with room for `room` shows, scrolled by
// `scroll` rows: all of them when they fit; else room - 1 of them from the
// scroll on (clamped to lastScroll, where the last row is shown), and a
// last row that says which are shown and that the wheel scrolls them.
struct LegendWindow {
  int first = 0, count = 0;
  bool cut = false;
  int lastScroll = 0;
};
LegendWindow legendWindow(int rows, int room, int scroll);

// The furthest the legend scrolls now; whether (x, y) is on its fold.
int legendScrollLimit(const Explorer& explorer);
bool onLegendFold(const Explorer& explorer, int x, int y);

// The legend under the status, when it is shown (not hidden, nor the help
// or the tree in its place).
void drawLegend(Image& image, std::vector<ScreenText>& text, const Explorer& explorer);

// With the tree shown, the window's panel lists the calls round the
// current one, a row each; the call a press there picks, or -1.
struct TreeRow {
  int y;
  int call;
};
std::vector<TreeRow> treeRows(const Explorer& explorer);
int treeCallAt(const Explorer& explorer, int x, int y);

// The page lists at most this many calls of a tree: a broken mesh can make
// far more than anyone reads, and each is a line of its list.
constexpr int maxTreeCallsSent = 5000;

// The key help, a line a key, drawn over the map when asked.
const std::vector<std::string>& helpLines();
void drawHelp(Image& image, std::vector<ScreenText>& text);

// The panel as fields for a screen that shows it itself: the status's
// figures and narration, the keys' state (stepping, playing, the truth,
// the editor, the help), the legend's entries and the help's lines.
std::vector<PanelField> panelFields(const Explorer& explorer);
