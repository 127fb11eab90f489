/*
 * Writes a recorded frame as SVG text: small helpers return elements as strings, the layer
 * functions join them, and document wraps the whole. SVG paints in the order of the text, so the
 * order of joining decides what lies on top. Shapes come from the world's arrays v, t and w, so
 * the world the record was made in must still be linked. Outlines, call fills and circles sit on
 * whole pixels from toPixel, while the truth, the rays and the current edge use world coordinates
 * times sc, unrounded.
 */
#include "explorer/share/svg_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "canvas/canvas.h"
#include "explorer/picture/layers.h"
#include "explorer/picture/panorama.h"
#include "explorer/share/explained.h"
#include "view/draw.h"
#include "visibility/visible_parts.h"

namespace {

std::string colour(std::uint32_t rgb) {
  char text[8];
  // The mask keeps the number to six digits, which with the # and the closing zero fill the 8
  // characters exactly.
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
  // Corner k goes to p[2k] and p[2k + 1], its x then its y.
  for (int k = 0; k < 3; k++) p[2 * k] = toPixel(v[t[i][k]].x), p[2 * k + 1] = toPixel(v[t[i][k]].y);
}

// Triangle i's edges, a wall in one colour and an opening in the other.
std::string outline(int i, int wallColour, int openColour) {
  int p[6];
  pixelsOf(i, p);
  std::string out;
  for (int j = 0; j < 3; j++) {
    // Edge j runs from corner j to the next one round, so edge 2 closes the triangle at corner 0;
    // w[i][j] tells whether that edge is a wall.
    const int k = (j + 1) % 3;
    out += line(p[2 * j], p[2 * j + 1], p[2 * k], p[2 * k + 1], w[i][j] ? wallColour : openColour);
  }
  return out;
}

// Points are in picture pixels already; world points go through onPicture first.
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
  // The half pixel puts the fill's corners on the ends of the outline's lines. The outline is
  // joined after the fill, which would otherwise cover the inner half of it.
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
  // auto overrides the crispEdges that document sets, so the slanted sides of wedges are smoothed.
  std::string out = "<g id=\"truth\" shape-rendering=\"auto\">\n";
  // A part that is not whole is cut to the wedge seen from the eye. Opacity 90 / 255 is written as
  // 0.353, so the map shows through.
  for (const VisiblePart& part : visibleParts(e.frame.truth))
    out += polygon(part.whole ? trianglePoints(part.triangle)
                              : onPicture(wedgeOutline(part.triangle, e.frame.truth.eye, part.wedge)),
                   truthRgb, 90 / 255.0);
  for (const int i : e.frame.comparison.missed) out += polygon(trianglePoints(i), missedRgb, 150 / 255.0);
  for (const int i : e.frame.comparison.overfilled) out += polygon(trianglePoints(i), overfilledRgb, 150 / 255.0);
  return out + "</g>\n";
}

// Painted from the back: the background, all triangles as wires, the eye's own triangle, the calls
// in their order, and the eye last. A later call's fill may cover circles of an earlier one.
std::string framePart(const FrameRecord& record, int calls) {
  std::string out =
      "<rect width=\"640\" height=\"480\" fill=\"" + colour(palette[backgroundColor]) + "\"/>\n<g id=\"map\">\n";
  for (int i = 0; i < tCount; i++) out += outline(i, wireWallColor, wireOpenColor);
  out += "</g>\n<g id=\"sweep\">\n";
  if (record.triangle != -1) out += outline(record.triangle, seenWallColor, seenOpenColor);
  // calls may exceed what was recorded; the second test stops at the last call. With 0 the eye's
  // triangle and circle still show.
  for (int k = 0; k < calls && k < static_cast<int>(record.calls.size()); k++) {
    out += filledTriangle(record.calls[static_cast<size_t>(k)].front.tIdx);
    for (const Vec2D at : record.calls[static_cast<size_t>(k)].columns) out += circle(at, columnColor);
  }
  return out + "</g>\n" + circle(record.eye, wireWallColor);
}

// A line of width 1 through pixel centres covers one whole row or column, which is why line and
// circle write .5 coordinates. Children inherit the stroke width and crispEdges unless they set
// their own.
std::string document(const std::string& body, int height = mapHeight) {
  const std::string h = std::to_string(height);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"640\" height=\"" +
         h + "\" viewBox=\"0 0 640 " + h + "\" shape-rendering=\"crispEdges\" stroke-width=\"1\">\n" + body +
         "</svg>\n";
}

std::string number(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", x);
  return text;
}

// Ends are in world units and scaled here; width is in pixels and isn't.
std::string segment(Vec2D a, Vec2D b, std::uint32_t rgb, int width) {
  return "<line x1=\"" + number(a.x * sc) + "\" y1=\"" + number(a.y * sc) + "\" x2=\"" + number(b.x * sc) + "\" y2=\"" +
         number(b.y * sc) + "\" stroke=\"" + colour(rgb) + "\" stroke-width=\"" + std::to_string(width) + "\"/>\n";
}

// From the eye through p and on past the map's edge, as the layer draws it.
std::string ray(Vec2D eyeAt, Vec2D p, std::uint32_t rgb) {
  const double dx = double(p.x) - eyeAt.x, dy = double(p.y) - eyeAt.y, length = std::max(std::fabs(dx), std::fabs(dy));
  // With p on the eye there is no direction, and the division below would be by zero.
  if (length == 0) return "";
  const double far = 8192.0 / sc; // as far as the layer's ray, in world units
  // Dividing by the longer axis makes that axis run the full distance: dx 3 and dy 4 give an end
  // 6144 pixels across and 8192 down.
  return segment(eyeAt, Vec2D(float(eyeAt.x + dx / length * far), float(eyeAt.y + dy / length * far)), rgb, 1);
}

// The current call's edge, thick, and the wedge's two sides.
std::string callLayer(const Explorer& e) {
  const FrameRecord& record = e.frame.record;
  // Steps count from 1, so step 4 shows calls[3], and step 0 has no current call to show.
  if (!e.playback.stepping || e.playback.step < 1 || e.playback.step > static_cast<int>(record.calls.size())) return "";
  const SweepCall& call = record.calls[static_cast<size_t>(e.playback.step - 1)];
  // The edge is joined after both rays, so it lies over them.
  return "<g id=\"call\">\n" + ray(record.eye, call.sweepPoint, sweepRayRgb) + ray(record.eye, call.clip, clipRayRgb) +
         segment(edgeStart(call.front), edgeEnd(call.front), callEdgeRgb, 3) + "</g>\n";
}

std::string rect(double x, double y, double w, double h, std::uint32_t rgb) {
  return "<rect x=\"" + number(x) + "\" y=\"" + number(y) + "\" width=\"" + number(w) + "\" height=\"" + number(h) +
         "\" fill=\"" + colour(rgb) + "\"/>\n";
}

// The columns of the calls shown, a bar each at its direction, as tall as it is near.
std::string panoramaPart(const Explorer& e) {
  const PanoramaStrip strip{mapHeight, panoramaHeight, mapWidth};
  const int horizon = strip.top + strip.height / 2;
  std::string out = "<g id=\"panorama\">\n" + rect(0, strip.top, strip.width, strip.height, panoramaSkyRgb) +
                    rect(0, horizon, strip.width, 1, panoramaHorizonRgb);
  std::vector<char> unseen(e.frame.columns.size(), 0);
  // With the truth off the marks stay 0, and every bar keeps the ordinary colour.
  for (const int c : e.frame.comparison.unseenColumns) unseen[static_cast<size_t>(c)] = e.shown.truth;
  const int calls = shownStep(e.playback, callCount(e.frame));
  // Runs on across the calls, as the indices in unseenColumns do: after a first call with 3
  // columns, the second starts at 3. Each bar must therefore advance it once, in the record's
  // order.
  size_t c = 0;
  for (int k = 0; k < calls; k++)
    for (const Vec2D at : e.frame.record.calls[static_cast<size_t>(k)].columns) {
      const PanoramaBar bar = panoramaBar(strip, e.frame.record.eye, at);
      out += rect(bar.x, bar.top, 1, bar.height, unseen[c++] ? unseenRgb : palette[columnColor]);
    }
  return out + "</g>\n";
}

// Quotes are left as they are, so the result suits text between tags, not an attribute's value.
std::string escaped(const std::string& text) {
  std::string out;
  for (const char c : text) out += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
  return out;
}

// The map through the view: a window onto it, past its edge in the edge's colour.
std::string viewedMap(const Explorer& e, const std::string& map) {
  const MapView& view = e.viewing.map;
  const double s = view.scale;
  // view.left and view.top are in scaled pixels, so dividing by the scale gives map pixels: scale
  // 2, left 100, top 60 shows the 320 x 240 part of the map from (50, 30). The inner svg clips
  // what falls outside its 640 x 480, such as the far ends of the rays.
  return "<svg x=\"0\" y=\"0\" width=\"640\" height=\"480\" viewBox=\"" + number(view.left / s) + " " +
         number(view.top / s) + " " + number(mapWidth / s) + " " + number(mapHeight / s) + "\">\n" +
         rect(-mapWidth, -mapHeight, 3 * mapWidth, 3 * mapHeight, pastTheMapRgb) + map + "</svg>\n";
}

} // namespace

std::string frameSvg(const FrameRecord& record, int calls) { return document(framePart(record, calls)); }

std::string explorerSvg(const Explorer& e, bool explained) {
  // The truth belongs to the map in both forms. The view, the current call, the panorama and the
  // caption come with explained alone.
  const std::string map =
      framePart(e.frame.record, shownStep(e.playback, static_cast<int>(e.frame.record.calls.size()))) +
      (e.shown.truth ? truthLayer(e) : "");
  if (!explained) return document(map);
  // callLayer goes inside the view so that it moves and scales with the map; the panorama and
  // caption stay outside and keep their place. The text's y is its baseline, 3 pixels above the
  // bottom to leave room for descenders.
  return document(viewedMap(e, map + callLayer(e)) + panoramaPart(e) +
                      rect(0, pictureHeight, mapWidth, captionHeight, 0) + "<text id=\"caption\" x=\"4\" y=\"" +
                      std::to_string(pictureHeight + captionHeight - 3) +
                      "\" font-family=\"monospace\" font-size=\"10\" fill=\"" + colour(captionRgb) + "\">" +
                      escaped(captionOf(e)) + "</text>\n",
                  explainedHeight);
}
