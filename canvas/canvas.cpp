// The drawing calls, rasterised into a plain array of palette indices.
#include "canvas/canvas.h"

#include "canvas/canvas_record.h"
#include "canvas/run_fill.h"
#include "canvas/triangle_fill.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>

std::uint8_t canvas[screenHeight][screenWidth];
unsigned long canvasChanges;
int canvasMuted;

const std::uint32_t palette[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                   0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

namespace {

int drawColor = WHITE; // a freshly opened screen draws in white
int backColor = BLACK;
int fillColor = WHITE;

std::uint8_t paletteIndex(int color) { return static_cast<std::uint8_t>(color & 15); }

// Drawing outside the canvas is clipped away.
void plot(long x, long y, std::uint8_t color) {
  if (x < 0 || y < 0 || x >= screenWidth || y >= screenHeight) return;
  canvas[y][x] = color;
  noteDrawnPixel(x, y);
}

// A line wholly beyond one side of the canvas cannot show.
bool offCanvas(long x1, long y1, long x2, long y2) {
  return (x1 < 0 && x2 < 0) || (y1 < 0 && y2 < 0) || (x1 >= screenWidth && x2 >= screenWidth) ||
         (y1 >= screenHeight && y2 >= screenHeight);
}

} // namespace

void resetCanvas() {
  std::memset(canvas, BLACK, sizeof canvas);
  noteAllUnshown(); // a fresh screen: nothing is known to be shown
  noteBackground(nullptr, BLACK);
  drawColor = WHITE;
  backColor = BLACK;
  fillColor = WHITE;
  canvasChanges++;
}

void setbkcolor(int color) { backColor = color; }

void clearviewport() {
  canvasChanges++;
  if (canvasMuted) return;
  std::memset(canvas, paletteIndex(backColor), sizeof canvas);
  noteBackground(nullptr, paletteIndex(backColor));
}

void setcolor(int color) { drawColor = color; }

void setfillstyle(int pattern, int color) {
  (void)pattern; // only the solid pattern is ever asked for
  fillColor = color;
}

namespace {

// Bresenham's line as one axis that steps every pixel (the major one) and
// one that steps now and then: after i major steps the minor axis has made
// minorSteps(i) = max(0, ceil((2 i dMinor - dMajor) / (2 dMajor))) steps.
// The steps on the canvas form one run of i, found from that formula, so a
// line costs its visible pixels however far off the canvas its ends lie.
struct MajorLine {
  long a1, b1;    // start: major and minor coordinate
  long dMajor;    // >= 0, steps along the major axis
  long dMinor;    // 0 .. dMajor
  long minorSign; // +1 or -1
  long majorSize; // canvas extent along each axis
  long minorSize;
};

// The first step i at which minorSteps(i) >= m.
long firstStepReaching(const MajorLine& l, long m) {
  if (m <= 0) return 0;
  if (l.dMinor == 0) return l.dMajor + 1; // never
  // minorSteps(i) >= m  <=>  2 i dMinor > (2m - 1) dMajor.
  return static_cast<long>((static_cast<long long>(2 * m - 1) * l.dMajor) / (2LL * l.dMinor)) + 1;
}

// The visible run of steps [first, last]; first > last when there is none.
void visibleSteps(const MajorLine& l, long& first, long& last) {
  const long b2 = l.b1 + l.minorSign * l.dMinor;
  if (l.a1 >= 0 && l.a1 + l.dMajor < l.majorSize && l.b1 >= 0 && l.b1 < l.minorSize && b2 >= 0 && b2 < l.minorSize) {
    first = 0, last = l.dMajor; // both ends on the canvas: every step shows
    return;
  }
  first = std::max(0L, -l.a1);
  last = std::min(l.dMajor, l.majorSize - 1 - l.a1);
  // Minor steps that keep the minor coordinate on the canvas.
  const long low = l.minorSign > 0 ? -l.b1 : l.b1 - (l.minorSize - 1);
  const long high = l.minorSign > 0 ? l.minorSize - 1 - l.b1 : l.b1;
  if (high < 0) {
    first = last + 1;
    return;
  }
  first = std::max(first, firstStepReaching(l, low));
  last = std::min(last, firstStepReaching(l, high + 1) - 1);
}

// Draws the visible steps [first, last] from (major, minor), where step
// `first` lands: a step along the major axis, and along the minor one
// whenever the slack says so. A steep line draws one pixel a row, and its
// rows and columns are noted at once after; a flat one a run of each row it
// crosses, noted as it ends.
template <bool steep>
void walkLine(const MajorLine& l, long first, long last, long major, long minor, long long slack, std::uint8_t color) {
  const long long up = 2LL * l.dMajor, along = 2LL * l.dMinor;
  const long sign = l.minorSign; // a local: a pixel store may alias the line
  const long firstMajor = major, firstMinor = minor;
  long runStart = major; // of a flat line's run in the current row
  for (long i = first;; i++) {
    if (steep)
      canvas[major][minor] = color;
    else
      canvas[minor][major] = color;
    if (i == last) break;
    const bool minorStep = slack > 0;
    if (!steep && minorStep) {
      noteDrawn(minor, runStart, major);
      runStart = major + 1;
    }
    major++;
    if (minorStep) {
      minor += sign;
      slack -= up;
    }
    slack += along;
  }
  if (steep)
    noteDrawnBox(firstMajor, major, std::min(firstMinor, minor), std::max(firstMinor, minor));
  else
    noteDrawn(minor, runStart, major);
}

void drawMajorLine(const MajorLine& l, bool steep, std::uint8_t color) {
  long first = 0, last = 0;
  visibleSteps(l, first, last);
  if (first > last) return;
  if (!steep && l.dMinor == 0) { // horizontal: one run of a row
    fillRun(&canvas[l.b1][l.a1 + first], static_cast<size_t>(last - first + 1), color);
    noteDrawn(l.b1, l.a1 + first, l.a1 + last);
    return;
  }
  // The other two a grid maze is made of, without the walk's slack:
  // (In locals: a pixel store may alias the line, which would be read
  // again after every one.)
  if (l.dMinor == 0) { // vertical, one pixel a row
    const long x = l.b1, top = l.a1 + first, bottom = l.a1 + last;
    for (long y = top; y <= bottom; y++) canvas[y][x] = color;
    noteDrawnBox(top, bottom, x, x);
    return;
  }
  if (l.dMinor == l.dMajor) { // at 45 degrees, a step aside at every step (minorSteps(i) = i)
    const long y0 = l.b1 + l.minorSign * first, x0 = l.a1 + first, count = last - first + 1;
    const long stride = l.minorSign * screenWidth + 1;
    std::uint8_t* at = &canvas[y0][x0];
    for (long k = 0; k < count; k++, at += stride) *at = color;
    noteDrawnDiagonal(y0, x0, count, l.minorSign);
    return;
  }
  // minorSteps(first), exactly.
  const long long num = 2LL * first * l.dMinor - l.dMajor;
  const long long den = 2LL * l.dMajor;
  long m = num <= 0 ? 0 : static_cast<long>((num + den - 1) / den);
  // The minor axis steps after step i when 2 (i + 1) dMinor - dMajor > 2 m dMajor.
  long long slack = 2LL * (first + 1) * l.dMinor - l.dMajor - 2LL * m * l.dMajor;
  const long major = l.a1 + first, minor = l.b1 + l.minorSign * m;
  if (steep)
    walkLine<true>(l, first, last, major, minor, slack, color);
  else
    walkLine<false>(l, first, last, major, minor, slack, color);
}

} // namespace

void line(int x1, int y1, int x2, int y2) {
  canvasChanges++;
  if (canvasMuted || offCanvas(x1, y1, x2, y2)) return;
  // Always walk from the same end, so a line and its reverse are the same pixels.
  const bool steep = std::labs(static_cast<long>(y2) - y1) > std::labs(static_cast<long>(x2) - x1);
  if ((steep && y1 > y2) || (!steep && x1 > x2)) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const std::uint8_t color = paletteIndex(drawColor);
  if (steep)
    drawMajorLine({y1, x1, static_cast<long>(y2) - y1, std::labs(static_cast<long>(x2) - x1), x1 < x2 ? 1L : -1L,
                   screenHeight, screenWidth},
                  true, color);
  else
    drawMajorLine({x1, y1, static_cast<long>(x2) - x1, std::labs(static_cast<long>(y2) - y1), y1 < y2 ? 1L : -1L,
                   screenWidth, screenHeight},
                  false, color);
}

// The circle of radius 2 that every point and column is, as the midpoint
// walk below draws it.
constexpr int smallCircle[12][2] = {{0, 2},  {0, -2},  {2, 0}, {-2, 0}, {1, 2},  {-1, 2},
                                    {1, -2}, {-1, -2}, {2, 1}, {-2, 1}, {2, -1}, {-2, -1}};

namespace {

// Whether the circle of radius 2 around (x, y) lies wholly on the canvas,
// and is then drawn by drawSmallCircle.
bool smallCircleFits(int x, int y) { return x >= 2 && y >= 2 && x < screenWidth - 2 && y < screenHeight - 2; }

// The same pixels as offsets from the centre's within the canvas.
constexpr std::array<int, 12> smallCircleOffsets = [] {
  std::array<int, 12> offsets{};
  for (int k = 0; k < 12; k++) offsets[k] = smallCircle[k][1] * screenWidth + smallCircle[k][0];
  return offsets;
}();

void drawSmallCircle(int x, int y, std::uint8_t color) {
  std::uint8_t* centre = &canvas[y][x];
  for (const int offset : smallCircleOffsets) centre[offset] = color;
  for (int dy = -2; dy <= 2; dy++) noteDrawn(y + dy, x - 2, x + 2);
}

void drawCircle(int x, int y, int radius, std::uint8_t color) {
  if (offCanvas(x - radius, y - radius, x + radius, y + radius)) return;
  if (radius == 2 && smallCircleFits(x, y)) {
    drawSmallCircle(x, y, color);
    return;
  }
  // Midpoint circle: one octant computed, mirrored into all eight.
  long px = 0;
  long py = radius;
  long d = 1 - radius;
  while (px <= py) {
    const long ox[8] = {px, -px, px, -px, py, -py, py, -py};
    const long oy[8] = {py, py, -py, -py, px, px, -px, -px};
    for (int k = 0; k < 8; k++) plot(x + ox[k], y + oy[k], color);
    if (d < 0) {
      d += 2 * px + 3;
    } else {
      d += 2 * (px - py) + 5;
      py--;
    }
    px++;
  }
}

} // namespace

void circle(int x, int y, int radius) {
  canvasChanges++;
  if (!canvasMuted) drawCircle(x, y, radius, paletteIndex(drawColor));
}

void smallCircles(const CanvasPoint* points, unsigned long count) {
  canvasChanges += count;
  if (canvasMuted) return;
  const std::uint8_t color = paletteIndex(drawColor);
  for (unsigned long k = 0; k < count; k++) drawCircle(points[k].x, points[k].y, 2, color);
}

namespace {

constexpr int maxPolyPoints = 64;

// One non-horizontal polygon edge, from its upper end (xa, ya) down to (xb, yb).
struct ScanEdge {
  long long xa, ya, xb, yb;
};

// Where an edge crosses a pixel row, as the exact fraction num / den (den > 0).
struct Crossing {
  long long num, den;
  double at; // the same, for ordering
};

long long floorDiv(long long num, long long den) { return num / den - ((num % den != 0) && (num < 0)); }
long long ceilDiv(long long num, long long den) { return -floorDiv(-num, den); }

int scanEdges(int count, const int* xy, ScanEdge* edges) {
  int found = 0;
  for (int k = 0; k < count; k++) {
    const int j = (k + 1) % count;
    ScanEdge e{xy[2 * k], xy[2 * k + 1], xy[2 * j], xy[2 * j + 1]};
    if (e.ya == e.yb) continue; // a horizontal edge crosses no row centre
    if (e.ya > e.yb) {
      std::swap(e.xa, e.xb);
      std::swap(e.ya, e.yb);
    }
    edges[found++] = e;
  }
  return found;
}

void fillRow(const ScanEdge* edges, int count, long y, std::uint8_t color) {
  Crossing xs[maxPolyPoints];
  int found = 0;
  // Rows are taken half-open (top in, bottom out), so a shared vertex counts once.
  for (int k = 0; k < count; k++) {
    const ScanEdge& e = edges[k];
    if (y < e.ya || y >= e.yb) continue;
    const long long den = e.yb - e.ya;
    const long long num = e.xa * den + (y - e.ya) * (e.xb - e.xa);
    xs[found++] = {num, den, static_cast<double>(num) / static_cast<double>(den)};
  }
  std::sort(xs, xs + found, [](const Crossing& a, const Crossing& b) { return a.at < b.at; });
  // Even-odd rule: pixels whose centres lie between pairs of crossings.
  for (int k = 0; k + 1 < found; k += 2)
    fillCanvasSpan(y, static_cast<long>(ceilDiv(xs[k].num, xs[k].den)),
                   static_cast<long>(floorDiv(xs[k + 1].num, xs[k + 1].den)), color);
}

// The fill also outlines the polygon in the drawing colour, closing it, as
// the graphics library the program was written for does.
void outline(int count, const int* xy) {
  for (int k = 0; k < count; k++) {
    const int j = (k + 1) % count;
    line(xy[2 * k], xy[2 * k + 1], xy[2 * j], xy[2 * j + 1]);
  }
}

} // namespace

void fillTriangleInterior(const int* xy) {
  canvasChanges++;
  if (!canvasMuted) fillTriangleRows(xy, paletteIndex(fillColor));
}

namespace {

// Copies back from the picture what was drawn over it since it was put
// down, a block of 16 pixels at a time: only there can the canvas differ
// from it.
void restoreDrawn(const std::uint8_t (&pixels)[screenHeight][screenWidth]) {
  constexpr int block = 16;
  static_assert(screenWidth % block == 0);
  for (int y = 0; y < screenHeight; y++) {
    const RowReach drawn = drawnRows.at(y);
    if (drawn.empty()) continue;
    const int from = drawn.x0 / block * block, to = (drawn.x1 + block - 1) / block * block;
    std::memcpy(&canvas[y][from], &pixels[y][from], static_cast<size_t>(to - from));
  }
}

} // namespace

void copyToCanvas(const std::uint8_t (&pixels)[screenHeight][screenWidth], unsigned long version) {
  canvasChanges++;
  if (canvasMuted) return;
  if (isBackground(pixels, version))
    restoreDrawn(pixels);
  else
    std::memcpy(canvas, pixels, sizeof canvas);
  noteBackground(pixels, version);
}

void fillpoly(int count, const int* xy) {
  canvasChanges++;
  if (canvasMuted) return;
  count = std::min(count, maxPolyPoints);
  if (count <= 0) return;
  long top = xy[1];
  long bottom = xy[1];
  for (int k = 1; k < count; k++) {
    top = std::min(top, static_cast<long>(xy[2 * k + 1]));
    bottom = std::max(bottom, static_cast<long>(xy[2 * k + 1]));
  }
  top = std::max(top, 0L);
  bottom = std::min(bottom, static_cast<long>(screenHeight - 1));
  const std::uint8_t color = paletteIndex(fillColor);
  if (count == 3) {
    fillTriangleRows(xy, color); // the only polygon the program fills
    outline(count, xy);
    return;
  }
  ScanEdge edges[maxPolyPoints];
  const int edgeCount = scanEdges(count, xy, edges);
  for (long y = top; y <= bottom; y++) fillRow(edges, edgeCount, y, color);
  outline(count, xy);
}
