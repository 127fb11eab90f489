#include "explorer/compose.h"

#include <cstdio>

#include "explorer/layers.h"
#include "explorer/panorama.h"
#include "explorer/screen_layout.h"

namespace {

constexpr std::uint32_t statusRgb = 0xD0D0D0;
constexpr std::uint32_t helpRgb = 0xFFFFFF;
constexpr std::uint32_t statusBackRgb = 0x000000;

std::string format(const char* pattern, double a, double b) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, a, b);
  return text;
}

int shownCalls(const Explorer& e) { return e.stepping ? e.step : static_cast<int>(e.record.calls.size()); }

// The columns drawn by the calls shown, and which of them are unseen.
std::vector<SweptColumn> shownColumns(const Explorer& e, std::vector<int>& unseen) {
  size_t count = 0;
  for (int k = 0; k < shownCalls(e); k++) count += e.record.calls[k].columns.size();
  for (const int c : e.comparison.unseenColumns)
    if (static_cast<size_t>(c) < count && e.truthShown) unseen.push_back(c);
  return std::vector<SweptColumn>(e.columns.begin(), e.columns.begin() + static_cast<long>(count));
}

std::string stepLine(const Explorer& e) {
  const int calls = static_cast<int>(e.record.calls.size());
  if (!e.stepping) return "whole frame: " + std::to_string(calls) + " calls   (n steps through it, s from the start)";
  std::string line = "step " + std::to_string(e.step) + " of " + std::to_string(calls);
  if (e.step == 0) return line + ": no call made yet";
  const SweepCall& call = e.record.calls[e.step - 1];
  return line + ": " + sweepCaseName(call.how) + " at depth " + std::to_string(call.depth) + ", edge " +
         std::to_string(call.front.eIdx) + " of triangle " + std::to_string(call.front.tIdx) + ", " +
         std::to_string(call.columns.size()) + " columns";
}

std::string sweepName(const Explorer& e) {
  if (e.sweepView == SweepView::sound) return "sweep: sound";
  if (e.sweepView == SweepView::designed) return "sweep: designed";
  const SweepDifference& d = e.difference;
  return "sweep: both, " + std::to_string(d.onlySecondFills.size()) + " only sound fills, " +
         std::to_string(d.onlyFirstFills.size()) + " only designed";
}

std::string truthLine(const Explorer& e) {
  int visible = 0;
  for (const char seen : e.truth.visible) visible += seen;
  return "truth: " + std::to_string(visible) + " of " + std::to_string(e.truth.visible.size()) +
         " triangles visible; missed " + std::to_string(e.comparison.missed.size()) + ", over-filled " +
         std::to_string(e.comparison.overfilled.size()) + ", columns unseen " +
         std::to_string(e.comparison.unseenColumns.size()) + (e.truth.complete ? "" : " (expansion cut short)") +
         (e.comparison.complete ? ""
                                : " (columns judged " + std::to_string(e.comparison.columnsJudged) + " of " +
                                      std::to_string(e.columns.size()) + ")") +
         (e.truthShown ? "" : "   (t shows it)");
}

void addHelp(Image& image, std::vector<ScreenText>& text) {
  const std::vector<std::string>& lines = helpLines();
  const int top = 40, left = 60;
  fillRect(image, left - 10, top - 8, explorerWidth - 2 * left + 20,
           static_cast<int>(lines.size()) * explorerLineHeight + 16, 0x000000, 210);
  for (size_t k = 0; k < lines.size(); k++)
    text.push_back({left, top + static_cast<int>(k) * explorerLineHeight, helpRgb, lines[k]});
}

} // namespace

std::vector<std::string> statusLines(const Explorer& e) {
  const FrameRecord& r = e.record;
  std::string first = format("eye %.2f, %.2f", r.eye.x, r.eye.y) + "   triangle " + std::to_string(r.triangle) +
                      "   calls " + std::to_string(r.calls.size()) + "   columns " + std::to_string(e.columns.size());
  if (r.guards) first += "   guards " + std::to_string(r.guards);
  const std::string last = e.editing ? "editing: drag a vertex, click an edge   u undo, r redo   w save   v: done   "
                                     : "h: the keys   q: quit   ";
  return {first + "   " + sweepName(e), stepLine(e), truthLine(e),
          last + (e.saving.said.empty() ? e.worldName : e.saving.said)};
}

const std::vector<std::string>& helpLines() {
  static const std::vector<std::string> lines = {
      "keys",
      "  drag (left button)   the eye follows the mouse",
      "  8 2 4 6, arrows      move the eye by 2, as trimaze does",
      "  Home                 back to the start",
      "  n or ]               step mode: one call of the sweep forward",
      "  b or [               one call back",
      "  e or End             run to the end of the sweep",
      "  s                    step mode on (from the first call) or off",
      "  t                    the truth: what the eye sees (green), missed",
      "                       triangles (pink), over-filled (yellow), columns",
      "                       where the eye cannot see (cyan)",
      "  x                    the sweep: designed, sound, or both (the designed",
      "                       one, hatched where only one fills, squares on",
      "                       columns only one draws: violet sound, tan designed)",
      "  v                    edit: drag a vertex, click an edge to wall it",
      "  u / r                undo / redo an edit",
      "  w                    save the world: w twice writes over its file;",
      "                       from no file, a new world-edited.txt beside it",
      "  h, ? or F1           this help, on or off",
      "  q or Escape          quit",
      "",
      "step mode draws the current call's edge (green), the ray through the",
      "sweep point (blue) and the ray through the clip point (orange)",
      "",
      "panorama: each wall sample at its angle around the eye, from straight",
      "down through west, north (middle) and east, taller when nearer",
  };
  return lines;
}

ExplorerPicture composeExplorer(const Explorer& e) {
  ExplorerPicture picture;
  picture.image = Image(explorerWidth, explorerHeight);
  drawPartialFrame(e.record, shownCalls(e));
  copyCanvas(picture.image);
  if (e.truthShown) drawTruthLayer(picture.image, e.truth, e.comparison, e.columns);
  if (e.sweepView == SweepView::both) drawDifferenceLayer(picture.image, e.difference);
  if (e.stepping) drawCallLayer(picture.image, e.record, e.step);
  std::vector<int> unseen;
  const std::vector<SweptColumn> columns = shownColumns(e, unseen);
  drawPanorama(picture.image, {panoramaTop, panoramaHeight}, e.record.eye, columns, unseen);
  fillRect(picture.image, 0, statusTop - 2, explorerWidth, explorerHeight - statusTop + 2, statusBackRgb);
  const std::vector<std::string> lines = statusLines(e);
  for (size_t k = 0; k < lines.size(); k++)
    picture.text.push_back({6, statusTop + static_cast<int>(k) * explorerLineHeight, statusRgb, lines[k]});
  if (e.helpShown) addHelp(picture.image, picture.text);
  return picture;
}
