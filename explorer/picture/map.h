// The explorer's picture of the map and the panorama under it: the frame
// as its first calls left it, then each layer the view asks for, in order,
// and the map shown through the view: magnified and placed.
#pragma once

#include <vector>

#include "explorer/picture/image.h"
#include "explorer/record/provenance.h"
#include "explorer/record/swept_frame.h"

// How the map is shown. It is drawn at the program's own scale first, its
// layers and all; then shown pixel (X, Y) of the map takes the colour of
// drawn pixel (floor((X + left) / scale), floor((Y + top) / scale)):
// nearest pixel, a whole-number scale, no blending. So every pixel on
// screen is one the program (or a layer) drew, a line keeps its place and
// its steps, only larger, and a press on a shown pixel finds the world
// point drawn there. Past the drawn map's edge the view shows pastTheMapRgb;
// its middle never leaves the map. Scale 1 with no offset, the default, is
// the program's own view, pixel for pixel.
struct MapView {
  int scale = 1;
  int left = 0, top = 0; // in shown pixels; the drawn map's corner is at (-left, -top)
};
constexpr std::uint32_t pastTheMapRgb = 0x1C1C2C; // none of the palette's, nor a layer's
constexpr int maxMapScale = 16;

inline bool operator==(const MapView& a, const MapView& b) {
  return a.scale == b.scale && a.left == b.left && a.top == b.top;
}

// The view asked for, the scale put in 1 .. maxMapScale and the offsets
// where the view's middle is on the drawn map.
MapView clampedView(int scale, int left, int top);

// Drawn pixels from (x0, y0) to (x1, y1), inclusive.
struct PixelBox {
  int x0, y0, x1, y1;
};

// The largest scale at which the box fits the map whole, centred on it;
// the program's own view when no larger one fits or the box is empty.
MapView viewFitting(PixelBox box);

// The pixels the linked world's triangles take on the drawn map, with room
// for the eye's circle, cut to the map (empty, x1 < x0, when it is off it).
PixelBox linkedWorldBox();

// The scale changed by `by`, with the drawn pixel under shown pixel (x, y)
// kept under it (unless the map's edge stops it).
MapView zoomedView(const MapView& view, int by, int x, int y);

// The map moved by (dx, dy) shown pixels, as far as clampedView lets it.
MapView pannedView(const MapView& view, int dx, int dy);

// The drawn map's column under shown column x, and its row under shown
// row y (off the map when outside 0 .. 639 or 0 .. 479).
int drawnColumn(const MapView& view, int x);
int drawnRow(const MapView& view, int y);

// The world point under shown pixel (x, y) of the map: the centre of that
// pixel, which at scale k is a k-th of a drawn pixel across. At scale 1,
// ((x + 0.5) / sc, (y + 0.5) / sc).
Vec2D worldAtShown(const MapView& view, int x, int y);

// The map's rows of the picture (mapWidth x mapHeight at its top left), in
// place, as the view shows them.
void showThroughView(Image& image, const MapView& view);

// What the picture shows of a frame.
struct MapScene {
  const SweptFrame& frame;
  int calls;                       // the calls shown: all of them, or the steps so far
  int currentCall;                 // the step whose call is marked (its edge and wedge), or -1 outside step mode
  bool truth;                      // the truth layer
  bool difference;                 // where the sound sweep differs (the frame holds the difference)
  bool tree;                       // the calls as a tree, and what the current call changed
  bool handles;                    // the editor's vertex handles
  const std::vector<int>& flagged; // the triangles the check finds fault with
  const Provenance& asked;         // what an answer to "which call" names
  MapView view;                    // how the map is shown
};

// Precondition: the image is mapWidth x pictureHeight, the world the frame
// was swept in is the linked one, and the canvas is open (it is drawn on).
void drawMap(Image& image, const MapScene& scene);
