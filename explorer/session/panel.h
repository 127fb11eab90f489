// The status and the legend beside the map, and the key help over it:
// drawn into the window's picture, or handed to a screen that shows them as
// its own text (the page).
#pragma once

#include <string>
#include <vector>

#include "explorer/picture/image.h"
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
