// A frame's sweep drawn once it is done rather than call by call, so that
// what a later call draws over anyway is left out: a triangle the sweep
// reaches again is filled and outlined only the last time, and an edge that
// two triangles share is drawn only by the later of them. The rest is drawn
// in the order it came, so the canvas ends the same, pixel for pixel: each
// part left out has every one of its pixels drawn over later by the same
// part again. On a maze about half a frame's fills and two thirds of its
// lines go.
#pragma once

// From now on fillSweptTriangle and drawColumn (draw.h) are held, until
// drawHeldSweep() draws them and holding stops. Nothing is held while the
// canvas is muted.
void holdSweep();
void drawHeldSweep();
extern bool sweepHolding;                        // whether it is held: read through sweepHeld() only
inline bool sweepHeld() { return sweepHolding; } // asked at every sample a sweep takes

// What is held, for draw.cpp: a swept triangle, and a column at a pixel.
void holdSweptTriangle(int i);
void holdColumn(int x, int y);

// The drawing itself, in draw.cpp: triangle i's fill and those of its
// edges whose bit (1 << edge) is in edges, its corners at the pixels
// points (x0, y0, x1, y1, x2, y2); the colour a swept triangle's edge is
// drawn in.
void drawSweptTriangle(int i, const int (&points)[6], unsigned edges);
int outlineColor(int i, int edge);
