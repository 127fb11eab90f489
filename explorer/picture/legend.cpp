/*
 * Keeps one table pairing colours with a kind of mark and its meaning, and turns a mark into
 * either a small drawn sample or a name in text. The colours come from the palette and from the
 * same constants the layers draw with, so recolouring a layer recolours its legend entry too. An
 * entry's mark picks the shape of its sample and its rgb the colour; the group and words play no
 * part in the drawing.
 */
#include "explorer/picture/legend.h"

#include "canvas/canvas.h"
#include "explorer/picture/layers.h"
#include "explorer/picture/map.h"
#include "explorer/picture/timeline.h"
#include "view/draw.h"

// The table is built on the first call and returned by reference from then on, so its palette
// colours are the ones read at that moment.
const std::vector<LegendEntry>& legendEntries() {
  static const std::vector<LegendEntry> entries = {
      {"map", palette[wireWallColor], LegendMark::line, "walls of the map; the circle is the eye"},
      {"map", palette[wireOpenColor], LegendMark::line, "open edges the sweep did not reach"},
      {"map", palette[seenFillColor], LegendMark::fill, "triangles the sweep filled"},
      {"map", palette[seenWallColor], LegendMark::line, "walls of the triangles filled"},
      {"map", palette[seenOpenColor], LegendMark::line, "open edges of the triangles filled"},
      {"map", palette[columnColor], LegendMark::dot, "wall samples: the columns"},
      {"map", warningRgb, LegendMark::backHatch, "a triangle that check finds fault with"},
      {"steps", callEdgeRgb, LegendMark::thickLine, "the edge the current call looks at"},
      {"steps", sweepRayRgb, LegendMark::line, "the view's left side, via the sweep point"},
      {"steps", clipRayRgb, LegendMark::line, "the view's right side, via the clip point"},
      {"truth", truthRgb, LegendMark::fill, "what the eye truly sees (t)"},
      {"truth", missedRgb, LegendMark::fill, "missed: seen by the eye, never filled"},
      {"truth", overfilledRgb, LegendMark::fill, "over-filled: filled, not seen"},
      {"truth", unseenRgb, LegendMark::cross, "a column on a wall the eye cannot see"},
      {"truth", bareWallRgb, LegendMark::thickLine, "a wall the eye sees that got no column"},
      {"both sweeps", soundOnlyRgb, LegendMark::hatch, "only the sound sweep fills it (x)"},
      {"both sweeps", designedOnlyRgb, LegendMark::backHatch, "only the designed sweep fills it"},
      {"both sweeps", soundOnlyRgb, LegendMark::square, "a column only the sound sweep draws"},
      {"both sweeps", designedOnlyRgb, LegendMark::square, "a column only the designed sweep draws"},
      {"panorama", palette[columnColor], LegendMark::bar, "a column by direction; taller is nearer"},
      {"timeline", timelineShownRgb, LegendMark::fill, "the calls shown so far"},
      {"timeline", missedRgb, LegendMark::bar, "a call where the sweep loses a triangle"},
      {"editor", handleRgb, LegendMark::square, "a vertex you can drag (v)"},
      {"zoom (wheel, 0 fits)", pastTheMapRgb, LegendMark::fill, "past the map's edge: the program draws nothing"},
      {"which call (p)", askedRgb, LegendMark::thickLine, "what the answer names: its triangles"},
      {"which call (p)", askedRgb, LegendMark::square, "a column it names, ringed"},
      {"tree (c)", treeArcRgb, LegendMark::line, "a call, from the triangle it came from"},
      {"tree (c)", changedRgb, LegendMark::fill, "what the current call changed"},
  };
  return entries;
}

const char* legendMarkName(LegendMark mark) {
  switch (mark) {
  case LegendMark::fill: return "fill";
  case LegendMark::line: return "line";
  case LegendMark::thickLine: return "thick";
  case LegendMark::hatch: return "hatch";
  case LegendMark::backHatch: return "back-hatch";
  case LegendMark::cross: return "cross";
  case LegendMark::square: return "square";
  case LegendMark::dot: return "dot";
  case LegendMark::bar: return "bar";
  }
  // Reached only by a value that is none of the enumerators; a new mark needs its own case above,
  // or it passes for a fill.
  return "fill";
}

// Line, cross, square and dot marks have a fixed thickness or size around the box's middle, so a
// small box does not shrink them: a cross is 7 pixels each way and spills out of a box narrower
// than that.
void drawLegendSample(Image& image, int x, int y, int w, int h, const LegendEntry& entry) {
  const std::uint32_t c = entry.rgb;
  const int middle = y + h / 2;
  switch (entry.mark) {
  case LegendMark::fill: fillRect(image, x, y, w, h, c); break;
  case LegendMark::line: fillRect(image, x, middle, w, 1, c); break;
  case LegendMark::thickLine: fillRect(image, x, middle - 1, w, 3, c); break;
  case LegendMark::hatch:
  case LegendMark::backHatch:
    // Stripes follow image coordinates, not the box's. Adding the image's height keeps the falling
    // hatch's sum from going negative inside the image: at px 2, py 9, height 480, 473 % 5 is 3
    // and stays blank, whereas -7 % 5 is -2, which would pass the test and paint.
    for (int py = y; py < y + h; py++) // the layers' hatch: two pixels of every five
      for (int px = x; px < x + w; px++)
        if ((entry.mark == LegendMark::hatch ? px + py : px - py + image.height) % 5 < 2)
          blendPixel(image, px, py, c, 255);
    break;
  case LegendMark::cross:
    for (int d = -3; d <= 3; d++)
      fillRect(image, x + w / 2 + d, middle + d, 1, 1, c), fillRect(image, x + w / 2 + d, middle - d, 1, 1, c);
    break;
  case LegendMark::square: fillRect(image, x + w / 2 - 2, middle - 2, 5, 5, c); break;
  case LegendMark::dot: fillRect(image, x + w / 2 - 1, middle - 1, 3, 3, c); break;
  // Runs the box's full height, so it starts at y rather than middle; with x 10 and w 14 it covers
  // columns 16 to 18.
  case LegendMark::bar: fillRect(image, x + w / 2 - 1, y, 3, h, c); break;
  }
}
