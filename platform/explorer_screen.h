// The explorer's screen: a window of 0xRRGGBB pixels of any size, lines of
// text in a real font over them, and the mouse beside the keys. One backend
// is linked: the SDL window, or the page's canvas.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One line of text, its top-left corner in the screen's pixels.
struct ScreenText {
  int x;
  int y;
  std::uint32_t rgb;
  std::string text;
};

// Keys that are not characters, beyond the range of characters.
// keyBack steps back out of what is open (the editor, the help) and never
// ends the explorer: where the explorer is one part of a page, Escape is that.
// keyUndo and keyRedo are Ctrl+Z and Ctrl+Shift+Z (or Ctrl+Y).
enum ExplorerKey : int {
  keyUp = 0x10000,
  keyDown,
  keyLeft,
  keyRight,
  keyHome,
  keyEnd,
  keyHelp,
  keyEscape,
  keyBack,
  keyUndo,
  keyRedo,
  keyExportSvg, // the page's buttons: the map as SVG, the steps as a GIF
  keyExportGif,
  keyExportSvgExplained, // the same, with what the screen shows over the frame
  keyExportGifExplained,
  keyExportObj // the world as an OBJ floor
};

struct ExplorerEvent {
  // seek puts the steps at call x: a slider the screen shows of its own.
  // wheel is the mouse wheel (or a pinch) at x, y; pan moves the map by x, y
  // (a two-finger drag). redraw: the screen lost the pixels it lent (the
  // window resized), so the picture is to be drawn and shown again.
  enum class Kind { none, key, press, drag, release, close, seek, wheel, pan, redraw } kind = Kind::none;
  int key = 0;      // a character or an ExplorerKey, for key; for press, how far it reaches in the
                    // screen's pixels (the page's 12 CSS px at its canvas's size), 0 for the explorer's own;
                    // for wheel, the notches turned, away from the user (zooming in) positive
  int x = 0, y = 0; // the mouse in the screen's pixels, for press, drag, release (left button) and wheel
};

// Pixels of a line of text: lines laid out this far apart never touch.
constexpr int explorerLineHeight = 16;

// Opens a window showing width x height pixels, as large as whole-number
// scaling lets the desktop hold. Returns why not, or "" when it is open.
std::string openExplorerScreen(const std::string& title, int width, int height);

void setExplorerTitle(const std::string& title);

// What the explorer shows, as "eye=X,Y&step=K&truth=1", where a backend can
// use it (the page keeps it in its address, so that a link reproduces the
// view); the window ignores it.
void setExplorerState(const std::string& state);

// The world as its file now holds it after edits, and what checking it finds,
// a line each, where a backend can use them (the page offers the file for
// download and lists the findings); the window ignores them.
void setExplorerWorld(const std::string& text, const std::vector<std::string>& findings);

// One thing the status tells, for a screen that shows it as its own text:
// its name ("narration", "calls", ...), its value and what it means.
struct PanelField {
  std::string name;
  std::string value;
  std::string explanation;
};

// Whether the screen shows the status, the legend and the steps as its own
// text and controls (the page, in HTML beside its canvas), so that the
// explorer gives it only the map and the panorama to show as pixels; the
// window shows everything the explorer draws.
bool explorerScreenShowsPanel();

// The status as fields, after every change, where the screen shows the
// panel; the window ignores it.
void setExplorerPanel(const std::vector<PanelField>& fields);

// A file the explorer made for the user (a picture, an animation), where
// the screen can hand it over (the page offers it for download); the
// window ignores it, as the tool's --svg and --gif make them there.
void offerExplorerFile(const std::string& name, const std::string& type, const std::vector<std::uint8_t>& bytes);

// Shows width x height pixels, row by row, with text drawn over them. The
// pixels stay the caller's and must stay as they are until the next show or
// the close: the screen may show them again (uncovered, resized) meanwhile.
void showExplorerScreen(const std::uint32_t* pixels, const std::vector<ScreenText>& text);

// The window's own pixels, when the next picture (width x height, as
// opened) can be drawn straight into them and shown without a copy: at
// scale 1, filling the window, in 0xRRGGBB. nullptr when not. Shown, they
// hold the text as well. They stay valid until a redraw event says they
// were taken back. The window alone has them: a program on the page never
// calls this.
std::uint32_t* lendExplorerPixels();

// The next event, waiting up to timeoutMs for one (0: only what is there).
ExplorerEvent nextExplorerEvent(int timeoutMs);

void closeExplorerScreen();
