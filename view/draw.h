// Map drawing in world coordinates: the scale from world units to pixels
// and the colour of each kind of map element.
#pragma once

#include <cmath>

#include "canvas/canvas.h"
#include "view/held_sweep.h"
#include "world/world.h"

constexpr int sc = 5; // pixels per world unit, on both axes

// Colours of the map.
constexpr int backgroundColor = 0; // black
constexpr int wireOpenColor = 1;   // blue: open edges of the map
constexpr int seenWallColor = 4;   // red: walls of swept triangles
constexpr int seenOpenColor = 5;   // magenta: open edges of swept triangles
constexpr int seenFillColor = 8;   // dark grey: fill of swept triangles
constexpr int columnColor = 13;    // light magenta: wall samples
constexpr int wireWallColor = 15;  // white: walls of the map, and the eye

// The pixel coordinate of a world coordinate: trunc(c * sc), clamped to the
// 16-bit range first so that no coordinate is out of reach of the canvas.
// Inline: the sweep asks it twice for every column.
inline int toPixel(float c) {
  const float scaled = c * sc;
  if (std::isnan(scaled)) return -32768; // nowhere on the screen
  if (scaled <= -32768.0f) return -32768;
  if (scaled >= 32767.0f) return 32767;
  return static_cast<int>(scaled); // cuts toward zero
}

void graphicsMode();                          // opens the screen
void clearScreen();                           // whole screen to black
void drawPoint(Vec2D point, int color);       // circle of radius 2 pixels
void drawLine(Vec2D v1, Vec2D v2, int color); // line between two world points
void fillTriangle(int i, int color);          // triangle i solid; see the .cpp for its outline
void drawTriangle(int i, int col1, int col2); // outline: walls col1, open edges col2
void drawTriangles();                         // the whole map as a wireframe
void drawMap();                               // clearScreen, then drawTriangles
// What the sweep draws of a triangle it reaches: the same pixels as
// fillTriangle(i, seenFillColor), then drawTriangle(i, seenWallColor,
// seenOpenColor).
// Inline: the sweep fills one at every call.
void fillSweptTriangleNow(int i); // unless held
inline void fillSweptTriangle(int i) {
  if (canvasMuted) return;
  if (sweepHeld())
    holdSweptTriangle(i);
  else
    fillSweptTriangleNow(i);
}
void drawEdge(Edge e, int color); // one edge as a line

// One wall sample; inline, since the sweep takes one at every step along a
// wall it sees.
void drawColumnNow(int x, int y); // the sample's circle at its pixel, unless held
inline void drawColumn(Vec2D vec) {
  if (canvasMuted) return;
  const int x = toPixel(vec.x), y = toPixel(vec.y);
  if (sweepHeld())
    holdColumn(x, y);
  else
    drawColumnNow(x, y);
}
