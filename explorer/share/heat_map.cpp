/*
 * Paints a coverage report over the plain wire map and sets a legend strip below it. heatMap draws
 * the map on the shared canvas, copies it into its image, and from there on draws into the image
 * alone: eyes, then the ring and its label, then the strip. verdictOf reduces an outcome to one
 * verdict, and verdictRgb gives both the eye's square and its legend swatch their colour, so the
 * two agree.
 */
#include "explorer/share/heat_map.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "canvas/canvas.h"
#include "explorer/picture/layers.h"
#include "explorer/share/small_font.h"
#include "view/draw.h"

namespace {

constexpr std::uint32_t noTriangleRgb = 0x909090; // an outline, so it reads apart from any fill
constexpr std::uint32_t ringRgb = 0xFFFFFF;
constexpr std::uint32_t captionRgb = 0xE0E0E0;
constexpr std::uint32_t stripRgb = 0x181818;
constexpr int swatch = 7;

struct LegendEntry {
  EyeVerdict verdict;
  const char* words;
};
// The order here is the order across the strip. Each verdict needs an entry, since heatSwatchX
// searches until it finds one.
constexpr LegendEntry legend[] = {{EyeVerdict::fine, "fine"},
                                  {EyeVerdict::missed, "missed"},
                                  {EyeVerdict::overfilled, "over-filled"},
                                  {EyeVerdict::unseenColumns, "unseen columns"},
                                  {EyeVerdict::inNoTriangle, "in no triangle"}};
constexpr int legendSlot = 122; // pixels across for each entry

// The square is centred on (cx, cy): with a half of 2 it runs from cx - 2 to cx + 2.
void drawEye(Image& image, int cx, int cy, EyeVerdict verdict) {
  const int side = 2 * heatEyeHalf + 1;
  const int left = cx - heatEyeHalf, top = cy - heatEyeHalf;
  if (verdict != EyeVerdict::inNoTriangle) return fillRect(image, left, top, side, side, verdictRgb(verdict));
  fillRect(image, left, top, side, 1, noTriangleRgb);
  fillRect(image, left, top + side - 1, side, 1, noTriangleRgb);
  fillRect(image, left, top, 1, side, noTriangleRgb);
  fillRect(image, left + side - 1, top, 1, side, noTriangleRgb);
}

// Every pixel within half a pixel of the circle.
void drawRing(Image& image, int cx, int cy, int radius) {
  // The box reaches one pixel past the radius on each side. At radius 6, (4, 4) lies 5.66 away and
  // is drawn, while (5, 5) at 7.07 is not.
  for (int dy = -radius - 1; dy <= radius + 1; dy++)
    for (int dx = -radius - 1; dx <= radius + 1; dx++)
      if (std::fabs(std::hypot(dx, dy) - radius) < 0.5) fillRect(image, cx + dx, cy + dy, 1, 1, ringRgb);
}

std::string worstLine(const CoverageReport& r) {
  // heatMap makes the same test before it draws the ring, so the caption says "ringed" just when
  // there is one.
  if (r.worst.worstTriangle < 0) return "no eye missed a visible triangle";
  char line[160];
  std::snprintf(line, sizeof line, "worst miss (ringed): triangle %d, seen through %.2f degrees from (%g, %g)",
                r.worst.worstTriangle, r.worst.worstDegrees, static_cast<double>(r.worst.eye.x),
                static_cast<double>(r.worst.eye.y));
  return line;
}

void drawStrip(Image& image, const CoverageReport& r, const std::string& worldName, const std::string& sweepName) {
  fillRect(image, 0, screenHeight, image.width, heatLegendHeight, stripRgb);
  for (const LegendEntry& entry : legend) {
    // Slots are 122 pixels wide: the longest words, 14 characters of 6 pixels, end 95 pixels into
    // theirs. The hollow square, 5 pixels wide, is centred in the 7 of a swatch by the offset of
    // 3.
    const int x = heatSwatchX(entry.verdict);
    if (entry.verdict == EyeVerdict::inNoTriangle)
      drawEye(image, x + 3, heatSwatchY + 3, entry.verdict);
    else
      fillRect(image, x, heatSwatchY, swatch, swatch, verdictRgb(entry.verdict));
    drawSmallText(image, x + swatch + 4, heatSwatchY, entry.words, captionRgb);
  }
  const std::string eyes =
      worldName + ", " + sweepName + " sweep: " + std::to_string(r.eyes) + (r.eyes == 1 ? " eye" : " eyes");
  const std::string counts = std::to_string(r.missed) + " missed a visible triangle, " + std::to_string(r.overfilled) +
                             " over-filled, " + std::to_string(r.unseenColumns) + " drew unseen columns, " +
                             std::to_string(r.inNoTriangle) + " in no triangle";
  // The three lines start at rows 497, 507 and 517; the last ends at 524, inside a strip that ends
  // at 529.
  drawSmallText(image, 4, heatSwatchY + 12, eyes, captionRgb);
  drawSmallText(image, 4, heatSwatchY + 22, counts, captionRgb);
  drawSmallText(image, 4, heatSwatchY + 32, worstLine(r), captionRgb);
}

} // namespace

EyeVerdict verdictOf(const EyeOutcome& o) {
  if (o.triangle < 0) return EyeVerdict::inNoTriangle;
  // An eye that both missed and over-filled shows as missed, so a square's colour doesn't rule out
  // the outcomes tested after it.
  if (o.missed) return EyeVerdict::missed;
  if (o.overfilled) return EyeVerdict::overfilled;
  if (o.unseenColumns) return EyeVerdict::unseenColumns;
  return EyeVerdict::fine;
}

std::uint32_t verdictRgb(EyeVerdict v) {
  switch (v) {
  case EyeVerdict::inNoTriangle: return noTriangleRgb;
  case EyeVerdict::missed: return missedRgb;
  case EyeVerdict::overfilled: return overfilledRgb;
  case EyeVerdict::unseenColumns: return unseenRgb;
  case EyeVerdict::fine: break;
  }
  return truthRgb;
}

int heatSwatchX(EyeVerdict verdict) {
  int slot = 0;
  while (legend[slot].verdict != verdict) slot++;
  // over-filled is slot 2, so its swatch starts at 4 + 2 * 122 = 248.
  return 4 + slot * legendSlot;
}

Image heatMap(const CoverageReport& report, const std::string& worldName, const std::string& sweepName) {
  Image image(screenWidth, screenHeight + heatLegendHeight);
  // The canvas keeps what was last drawn on it, so it is cleared first. The copy comes before the
  // squares, which go into the image and so lie over the map's lines.
  clearScreen();
  drawTriangles();
  copyCanvas(image);
  // Where squares overlap, the later outcome covers the earlier; the ring comes after them all and
  // stays whole.
  for (const EyeOutcome& o : report.outcomes) drawEye(image, toPixel(o.eye.x), toPixel(o.eye.y), verdictOf(o));
  if (report.worst.worstTriangle >= 0) {
    const int cx = toPixel(report.worst.eye.x), cy = toPixel(report.worst.eye.y);
    // Radii 6 and 7 together take every pixel between 5.5 and 7.5 from the centre, a ring two
    // pixels thick without gaps.
    drawRing(image, cx, cy, heatWorstRing);
    drawRing(image, cx, cy, heatWorstRing + 1);
    // The label on black, so that it reads over the squares around it.
    fillRect(image, cx + heatWorstRing + 3, cy - 5, smallTextWidth("worst") + 2, smallGlyphHeight + 2, 0);
    // One pixel in from the black box's corner, which leaves a border. The box starts at cx + 9,
    // clear of the outer ring that ends at cx + 7.
    drawSmallText(image, cx + heatWorstRing + 4, cy - 4, "worst", ringRgb);
  }
  drawStrip(image, report, worldName, sweepName);
  return image;
}
