/*
 * Puts the explorer's state into words twice over: as placed text for the window, and as name,
 * value and explanation fields for a screen that lays them out itself. Both take their numbers
 * from figures(), so the two can't disagree. In the window the status comes first, and
 * layOutStatus returns the y where it ends; the list of calls, the meanings and the legend start
 * from that y. Because wrapping changes the status's height, drawing and finding what was pressed
 * both measure it anew from the same state. The Explorer is read here and not changed.
 */
#include "explorer/session/panel.h"

#include <algorithm>
#include <cstdio>

#include "explorer/picture/legend.h"
#include "explorer/picture/screen_layout.h"
#include "explorer/record/call_tree.h"
#include "explorer/session/narration.h"

namespace {

constexpr std::uint32_t statusRgb = 0xD0D0D0;
constexpr std::uint32_t headingRgb = 0xFFFFFF;
constexpr std::uint32_t helpRgb = 0xFFFFFF;

// Looks a figure up by its exact name, so the names asked for in statusLines must match those
// figures() gives. A name that isn't there yields an empty value, which shows as a gap in the
// line.
std::string figureValue(const std::vector<Figure>& shown, const std::string& name) {
  for (const Figure& f : shown)
    if (f.name == name) return f.value;
  return "";
}

// What was last said about saving goes before what the editor said, and the world's name fills in
// when neither spoke. Outside the editor a saving message takes the place of the key hint, and the
// editor's words are not shown.
std::string modeLine(const Explorer& e) {
  const std::string said = !e.saving.said.empty()              ? e.saving.said
                           : e.edit.on && !e.edit.said.empty() ? e.edit.said
                                                               : e.worldName;
  if (e.edit.on)
    return std::string("editing") +
           (e.edit.tool == EditTool::add      ? ", adding: click an edge or inside a triangle"
            : e.edit.tool == EditTool::remove ? ", deleting: click a vertex or inside a triangle"
                                              : ": drag a vertex, click an edge to wall it") +
           "; a adds, d deletes, Ctrl+Z undoes, w saves, Escape ends. " + said;
  return e.saving.said.empty() ? "h: the keys and the figures; l: the legend" : e.saving.said;
}

// Returns the y under the last line added, so calls can be chained down the panel; an empty list
// gives y back unchanged.
int addLines(std::vector<ScreenText>& text, const std::vector<std::string>& lines, int x, int y, std::uint32_t rgb) {
  for (const std::string& line : lines) {
    text.push_back({x, y, rgb, line});
    y += explorerLineHeight;
  }
  return y;
}

// What check finds, in its own words: on the triangle last pressed on, or
// the first few of the list (the page lists them all).
std::vector<std::string> checkLines(const FindingMarks& f) {
  if (!f.pointed.empty()) return {"check: " + f.pointed};
  constexpr size_t shown = 3;
  std::vector<std::string> lines;
  for (size_t k = 0; k < f.lines.size() && k < shown; k++) lines.push_back("check: " + f.lines[k]);
  // With 5 findings this makes three lines and then "and 2 more"; with exactly 3 there is no extra
  // line. The test also keeps the unsigned subtraction from wrapping round.
  if (f.lines.size() > shown)
    lines.push_back("check: and " + std::to_string(f.lines.size() - shown) +
                    " more (press on a marked triangle for its own, or run trimaze-tool check)");
  return lines;
}

int drawMeanings(std::vector<ScreenText>& text, const Explorer& e, int y) {
  text.push_back({panelLeft, y, headingRgb, "what the figures mean"});
  y += explorerLineHeight + 2;
  for (const Figure& f : figures(e))
    y = addLines(text, wrapText(f.name + ": " + f.explanation, panelColumns), panelLeft, y, statusRgb);
  return y;
}

} // namespace

std::vector<std::string> statusLines(const Explorer& e) {
  const std::vector<Figure> shown = figures(e);
  // Each lookup searches the one list made above, so the figures are worked out once for these
  // lines.
  const auto value = [&shown](const char* name) { return figureValue(shown, name); };
  std::string sweep = "calls " + value("calls") + ", columns " + value("columns");
  // The guards figure is listed when guards cut the sweep short, so it is asked for under the same
  // condition; otherwise the lookup would come back empty.
  if (e.frame.record.guards) sweep += ", guards " + value("guards");
  std::string steps = "sweep " + value("sweep") + "; step " + value("step");
  if (e.playback.playing) steps += ", playing";
  steps += " at " + value("speed");
  const std::string unseen = value("unseen") + ", bare walls " + value("bare walls");
  std::vector<std::string> lines = {narration(e),
                                    "eye " + value("eye") + " in triangle " + value("triangle") +
                                        (e.viewing.placed.empty() ? "" : " (" + e.viewing.placed + ")"),
                                    sweep,
                                    "truth: " + value("visible") + " visible, missed " + value("missed") +
                                        ", over-filled " + value("over-filled") + ", unseen " + unseen +
                                        (e.frame.truth.complete ? "" : " (the truth cut short: a broken mesh)") +
                                        (e.shown.truth ? "" : " (t shows it)"),
                                    steps};
  // Adds from none to four lines, so what follows has no fixed index in the list.
  const std::vector<std::string> found = checkLines(e.findings);
  lines.insert(lines.end(), found.begin(), found.end());
  // When nothing is being asked this line is empty rather than left out; layOutStatus passes over
  // empty lines, so it leaves no gap in the panel.
  lines.push_back(e.input.asking
                      ? "why: " + (e.asked.said.empty() ? "press on the map or the panorama (p ends it)" : e.asked.said)
                      : "");
  lines.push_back(modeLine(e));
  return lines;
}

// Counts chars, not pixels, and needs columns of at least 1: with 0 a cut could take nothing off
// the rest and the loop would not end.
std::vector<std::string> wrapText(const std::string& text, int columns) {
  std::vector<std::string> lines;
  std::string rest = text;
  while (static_cast<int>(rest.size()) > columns) {
    // The search includes the char at index columns, so a word that ends exactly at the limit
    // stays whole: "abc def" at 3 columns finds the space at 3 and gives "abc", then "def".
    size_t cut = rest.rfind(' ', static_cast<size_t>(columns));
    // With no space to cut at, a long word is split at the limit: "abcdefgh" at 3 gives "abc",
    // "def", "gh". A space at 0 is refused too, since cutting there would add an empty line.
    if (cut == std::string::npos || cut == 0) cut = static_cast<size_t>(columns);
    lines.push_back(rest.substr(0, cut));
    // Drops the one space the cut fell on; when a word was split there is none to drop, and its
    // next letter must stay.
    rest = rest.substr(cut + (rest[cut] == ' ' ? 1 : 0));
  }
  // Runs for empty text as well, so the result has at least one line. The legend relies on that to
  // give an entry its first row.
  lines.push_back(rest);
  return lines;
}

// Without text the lines go into a list that is thrown away, so measuring takes the same path as
// drawing and gives the same height. Wrapped parts of one line sit close together, with 4 pixels
// more after the last of them.
int layOutStatus(const Explorer& e, std::vector<ScreenText>* text) {
  std::vector<ScreenText> unused;
  int y = 4;
  for (const std::string& line : statusLines(e))
    if (!line.empty()) y = addLines(text ? *text : unused, wrapText(line, panelColumns), panelLeft, y, statusRgb) + 4;
  return y + 6;
}

std::vector<TreeRow> treeRows(const Explorer& e) {
  std::vector<TreeRow> rows;
  const int calls = static_cast<int>(e.frame.record.calls.size());
  // The step counts calls made, so the last one made has index step - 1. At step 0 this is -1 and
  // no row is marked; outside step mode it is the frame's last call.
  const int current = shownStep(e.playback, calls) - 1;
  // Leaves one line for the heading drawPanel puts where the status ends.
  int y = layOutStatus(e, nullptr) + explorerLineHeight;
  // Starts 8 calls before the current one, or at the first: with current at 20 the rows begin at
  // call 12 and the current one is the ninth. A row that would pass the bottom of the picture is
  // left out.
  for (int k = std::max(0, current - 8); k < calls && y + legendLineHeight <= explorerHeight;
       k++, y += legendLineHeight)
    rows.push_back({y, k});
  return rows;
}

// Goes through the same rows drawPanel draws, so a press picks the line seen there. The result is
// an index from 0; the step that shows that call is one more.
int treeCallAt(const Explorer& e, int x, int y) {
  if (!e.shown.tree || e.shown.help || x < panelLeft) return -1;
  for (const TreeRow& row : treeRows(e))
    if (y >= row.y && y < row.y + legendLineHeight) return row.call;
  return -1;
}

// k must be an index into the record's calls, and is printed from 1 to agree with the steps. The
// indent follows the depth but stops at 12 spaces, so deep calls keep room for their words: index
// 4, a wall at depth 2, begins with two spaces and "5 wall".
std::string treeLine(const Explorer& e, int k) {
  const SweepCall& call = e.frame.record.calls[static_cast<size_t>(k)];
  const char* decision = call.how == SweepCase::wall    ? "wall"
                         : call.how == SweepCase::split ? "splits"
                         : call.how == SweepCase::right ? "right only"
                                                        : "left only";
  return std::string(static_cast<size_t>(std::min(call.depth, 12)), ' ') + std::to_string(k + 1) + " " + decision +
         ", triangle " + std::to_string(call.front.tIdx) + " edge " + std::to_string(call.front.eIdx);
}

void drawPanel(Image& image, std::vector<ScreenText>& text, const Explorer& e) {
  const int y = layOutStatus(e, &text);
  // Help goes before the tree, and the tree before the legend. treeCallAt and the legend's own
  // test keep the same order, so a press can't reach something that isn't drawn.
  if (e.shown.help) {
    drawMeanings(text, e, y);
  } else if (e.shown.tree) {
    text.push_back({panelLeft, y, headingRgb, "the calls, a line each (c hides them; click one)"});
    const int current = shownStep(e.playback, static_cast<int>(e.frame.record.calls.size())) - 1;
    for (const TreeRow& row : treeRows(e)) {
      if (row.call == current) fillRect(image, panelLeft - 2, row.y, panelWidth - 4, legendLineHeight, 0x303050);
      text.push_back({panelLeft, row.y, row.call == current ? headingRgb : statusRgb, treeLine(e, row.call)});
    }
  } else {
    drawLegend(image, text, e);
  }
}

const std::vector<std::string>& helpLines() {
  // Built on the first call and kept, so the reference returned stays good. The keys are written
  // by hand here and must be kept in step with what the session's key handling does.
  static const std::vector<std::string> lines = {
      "keys",
      "  drag (left button)  the eye follows the mouse",
      "  8 2 4 6, arrows     move the eye by 2, as trimaze does",
      "  Home                back to the start",
      "  the wheel           zoom the map in or out, about the pointer",
      "  drag in empty space move the map once zoomed; 0 fits the world",
      "  space               play the sweep call by call, or pause",
      "  + / -               play faster / slower",
      "  n or ]              one call forward",
      "  b or [              one call back",
      "  s                   to the start: before the first call",
      "  e or End            to the end: after the last call",
      "  f                   the whole frame (no steps)",
      "  m                   next miss: the call where the sweep loses",
      "                      a triangle the eye can see",
      "  the timeline        click or drag on it to go to a call",
      "  t                   the truth: what the eye sees, what is missed",
      "  x                   the sweep: designed, sound, or both",
      "  l                   the legend, on or off",
      "  p, then a click      which call drew what is there: the map or",
      "                      the panorama; the steps go to that call",
      "  c                   the calls as a tree: arcs on the map, a list",
      "                      beside it, and what the current call changed",
      "  v                   edit the world (Escape ends it):",
      "                      drag a vertex, click an edge to wall it;",
      "  a, then a click     add a vertex: on an edge it splits the edge,",
      "                      inside a triangle it splits it in three",
      "  d, then a click     delete the vertex clicked (its hole filled",
      "                      again), or the triangle clicked inside",
      "  u, Ctrl+Z           undo an edit; r, Ctrl+Shift+Z: redo",
      "  w                   save the world: w twice writes over its",
      "                      file; from no file, world-edited.txt",
      "  h, ? or F1          this help, on or off",
      "  q or Escape         quit (Escape ends the editor first)",
  };
  return lines;
}

void drawHelp(Image& image, std::vector<ScreenText>& text) {
  const std::vector<std::string>& lines = helpLines();
  const int top = 16, left = 40;
  // The box grows with the number of lines, with 8 pixels over and under them. It runs from x = 30
  // to 30 short of the map's right edge.
  fillRect(image, left - 10, top - 8, mapWidth - 2 * left + 20,
           static_cast<int>(lines.size()) * explorerLineHeight + 16, 0x000000, 220);
  addLines(text, lines, left, top, helpRgb);
}

std::vector<PanelField> panelFields(const Explorer& e) {
  std::vector<PanelField> fields = {{"narration", narration(e), ""}};
  for (const Figure& f : figures(e)) fields.push_back({f.name, f.value, f.explanation});
  const int calls = static_cast<int>(e.frame.record.calls.size());
  fields.push_back({"calls-total", std::to_string(calls), ""});
  // Outside step mode this equals calls-total, so the stepping field is what tells the whole frame
  // from the last step.
  fields.push_back({"at", std::to_string(shownStep(e.playback, calls)), ""});
  const auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
  fields.push_back({"stepping", flag(e.playback.stepping), ""});
  fields.push_back({"playing", flag(e.playback.playing), ""});
  fields.push_back({"truth", flag(e.shown.truth), ""});
  fields.push_back({"editing", flag(e.edit.on), ""});
  fields.push_back({"help", flag(e.shown.help), ""});
  std::string misses;
  // Indexes become steps by adding 1: losing calls 3 and 7 are sent as "4,8".
  for (const LosingCall& l : e.frame.losing) misses += (misses.empty() ? "" : ",") + std::to_string(l.call + 1);
  fields.push_back({"misses", misses, "the steps that show a call where the sweep loses a triangle"});
  fields.push_back({"said", e.saving.said.empty() ? e.edit.said : e.saving.said, ""});
  fields.push_back({"finding", e.findings.pointed, "what trimaze-tool check finds in the triangle pressed on"});
  fields.push_back({"asking", flag(e.input.asking), ""});
  fields.push_back({"why", e.asked.said, "which call drew what you pressed on"});
  std::string asked;
  for (const int c : e.asked.calls) asked += (asked.empty() ? "" : ",") + std::to_string(c + 1);
  fields.push_back({"asked", asked, "the steps that show the calls the answer names"});
  fields.push_back({"tree-shown", flag(e.shown.tree), ""});
  fields.push_back({"placed", e.viewing.placed, "where the eye was put when the start lay in no triangle"});
  if (e.shown.tree) {
    const std::vector<int> parents = callParents(e.frame.record);
    // Cuts the list sent, while calls-total still gives the full number.
    const int sent = std::min(static_cast<int>(e.frame.record.calls.size()), maxTreeCallsSent);
    for (int k = 0; k < sent; k++) {
      const SweepCall& call = e.frame.record.calls[static_cast<size_t>(k)];
      // In order: the call and its parent, both shifted by one like the steps, then the depth, the
      // case, and the triangle and edge of its front.
      fields.push_back({"tree",
                        std::to_string(k + 1) + " " + std::to_string(parents[static_cast<size_t>(k)] + 1) + " " +
                            std::to_string(call.depth) + " " + sweepCaseName(call.how) + " " +
                            std::to_string(call.front.tIdx) + " " + std::to_string(call.front.eIdx),
                        ""});
    }
  }
  fields.push_back({"tool",
                    e.edit.tool == EditTool::add      ? "add"
                    : e.edit.tool == EditTool::remove ? "delete"
                                                      : "move",
                    ""});
  for (const LegendEntry& entry : legendEntries()) {
    // Room for six hex digits and the closing null. The mask drops anything above 24 bits, so the
    // number can't grow past six digits.
    char rgb[8];
    std::snprintf(rgb, sizeof rgb, "%06X", static_cast<unsigned>(entry.rgb & 0xFFFFFF));
    // The group goes last because a name such as "both sweeps" has spaces in it.
    fields.push_back({"legend", std::string(rgb) + " " + legendMarkName(entry.mark) + " " + entry.group, entry.words});
  }
  // A group is added once however many entries it has. The comma after each name takes part in the
  // search, and the last comma is cut off at the end: "steps,truth," is sent as "steps,truth".
  std::string groupsNow;
  for (const LegendEntry& entry : legendEntries())
    if (groupShownNow(e, entry.group) && groupsNow.find(std::string(entry.group) + ",") == std::string::npos)
      groupsNow += std::string(entry.group) + ",";
  fields.push_back({"legend-now", groupsNow.substr(0, groupsNow.empty() ? 0 : groupsNow.size() - 1),
                    "the legend's groups of what the picture shows now; the rest fold under all colours"});
  return fields;
}
