#include "explorer/share/svg_frame.h"

#include <cstdio>

#include "canvas/canvas.h"
#include "explorer/picture/layers.h"
#include "view/draw.h"
#include "visibility/visible_parts.h"

namespace {

std::string colour(std::uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(rgb & 0xFFFFFF));
  return text;
}

// A pixel's centre, as the program's lines run through it.
std::string centre(int pixel) { return std::to_string(pixel) + ".5"; }

std::string line(int x0, int y0, int x1, int y1, int paletteColour) {
  return "<line x1=\"" + centre(x0) + "\" y1=\"" + centre(y0) + "\" x2=\"" + centre(x1) + "\" y2=\"" + centre(y1) +
         "\" stroke=\"" + colour(palette[paletteColour]) + "\"/>\n";
}

void pixelsOf(int i, int (&p)[6]) {
  for (int k = 0; k < 3; k++) p[2 * k] = toPixel(v[t[i][k]].x), p[2 * k + 1] = toPixel(v[t[i][k]].y);
}

// Triangle i's edges, a wall in one colour and an opening in the other.
std::string outline(int i, int wallColour, int openColour) {
  int p[6];
  pixelsOf(i, p);
  std::string out;
  for (int j = 0; j < 3; j++) {
    const int k = (j + 1) % 3;
    out += line(p[2 * j], p[2 * j + 1], p[2 * k], p[2 * k + 1], w[i][j] ? wallColour : openColour);
  }
  return out;
}

std::string polygon(const std::vector<OutlinePoint>& points, std::uint32_t rgb, double opacity) {
  std::string out = "<polygon points=\"";
  for (const OutlinePoint& p : points) {
    char pair[64];
    std::snprintf(pair, sizeof pair, "%.2f,%.2f ", p.x, p.y);
    out += pair;
  }
  char style[96];
  std::snprintf(style, sizeof style, "\" fill=\"%s\" fill-opacity=\"%.3f\"/>\n", colour(rgb).c_str(), opacity);
  return out + style;
}

std::string filledTriangle(int i) {
  int p[6];
  pixelsOf(i, p);
  const std::vector<OutlinePoint> centres = {
      {p[0] + 0.5, p[1] + 0.5}, {p[2] + 0.5, p[3] + 0.5}, {p[4] + 0.5, p[5] + 0.5}};
  return polygon(centres, palette[seenFillColor], 1) + outline(i, seenWallColor, seenOpenColor);
}

std::string circle(Vec2D at, int paletteColour) {
  return "<circle cx=\"" + centre(toPixel(at.x)) + "\" cy=\"" + centre(toPixel(at.y)) +
         "\" r=\"2\" fill=\"none\" stroke=\"" + colour(palette[paletteColour]) + "\"/>\n";
}

std::vector<OutlinePoint> onPicture(std::vector<OutlinePoint> outline) {
  for (OutlinePoint& p : outline) p = {p.x * sc, p.y * sc};
  return outline;
}

std::vector<OutlinePoint> trianglePoints(int i) {
  return onPicture({{v[t[i][0]].x, v[t[i][0]].y}, {v[t[i][1]].x, v[t[i][1]].y}, {v[t[i][2]].x, v[t[i][2]].y}});
}

// The truth as the layer draws it: the seen parts, then missed and over-filled.
std::string truthLayer(const Explorer& e) {
  std::string out = "<g id=\"truth\" shape-rendering=\"auto\">\n";
  for (const VisiblePart& part : visibleParts(e.frame.truth))
    out += polygon(part.whole ? trianglePoints(part.triangle)
                              : onPicture(wedgeOutline(part.triangle, e.frame.truth.eye, part.wedge)),
                   truthRgb, 90 / 255.0);
  for (const int i : e.frame.comparison.missed) out += polygon(trianglePoints(i), missedRgb, 150 / 255.0);
  for (const int i : e.frame.comparison.overfilled) out += polygon(trianglePoints(i), overfilledRgb, 150 / 255.0);
  return out + "</g>\n";
}

std::string framePart(const FrameRecord& record, int calls) {
  std::string out =
      "<rect width=\"640\" height=\"480\" fill=\"" + colour(palette[backgroundColor]) + "\"/>\n<g id=\"map\">\n";
  for (int i = 0; i < tCount; i++) out += outline(i, wireWallColor, wireOpenColor);
  out += "</g>\n<g id=\"sweep\">\n";
  if (record.triangle != -1) out += outline(record.triangle, seenWallColor, seenOpenColor);
  for (int k = 0; k < calls && k < static_cast<int>(record.calls.size()); k++) {
    out += filledTriangle(record.calls[static_cast<size_t>(k)].front.tIdx);
    for (const Vec2D at : record.calls[static_cast<size_t>(k)].columns) out += circle(at, columnColor);
  }
  return out + "</g>\n" + circle(record.eye, wireWallColor);
}

std::string document(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"640\" height=\"480\" viewBox=\"0 0 640 480\" "
         "shape-rendering=\"crispEdges\" stroke-width=\"1\">\n" +
         body + "</svg>\n";
}

} // namespace

std::string frameSvg(const FrameRecord& record, int calls) { return document(framePart(record, calls)); }

std::string explorerSvg(const Explorer& e) {
  return document(framePart(e.frame.record, shownStep(e.playback, static_cast<int>(e.frame.record.calls.size()))) +
                  (e.shown.truth ? truthLayer(e) : ""));
}
