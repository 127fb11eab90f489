// What the keys and the mouse do to the explorer. The eye's frame is swept,
// recorded and set against the truth whenever the eye moves; the rest only
// changes what is shown of it.
#pragma once

#include <string>

#include "explorer/session/explorer.h"
#include "meshes/start_place.h"
#include "platform/explorer_screen.h"

// The triangles a check of the world flags, and why each: drawn on the map,
// and said when one is pressed on.
void setFindings(Explorer& explorer, WorldFindings found);

// The eye starts at start when that lies in a triangle, the map in the
// program's own view. A start in no triangle (a world of one's own) puts
// the eye in the middle of the largest triangle instead, which the status
// says, and fits the map to the world. asRead, when given, holds the
// lines the world's file was read with: what check then reports of the
// file itself, until the first edit. Precondition: the world is linked and
// the screen (the canvas) is open.
Explorer startExplorer(const std::string& worldName, Vec2D start, const WorldLines* asRead = nullptr);

// Moves the eye to at and sweeps its frame afresh (with the sweeps the view
// asks for); a step stays in range.
void placeEye(Explorer& explorer, Vec2D at);

// The world point under a pixel of the map in the program's own view: the
// pixel's centre.
Vec2D eyeAtPixel(int x, int y);

// What one event does; false when it ends the explorer (q, Escape, close).
bool handleEvent(Explorer& explorer, const ExplorerEvent& event);

// How long until playing makes its next call, or -1 when not playing; and
// that call.
int msToNextCall(const Explorer& explorer);
void playNextCall(Explorer& explorer);

// "trimaze-tool explore: FILE".
std::string explorerTitle(const Explorer& explorer);

// "eye=X,Y&step=K&truth=1&sweep=S&view=V" (step and truth only when on,
// the sweep only when not the designed one, the view only when not the program's own):
// what a view is, with each coordinate as text that reads back as the same
// float, and V the map's view as readView reads it.
std::string explorerState(const Explorer& explorer);

// "SCALE,LEFT,TOP", as explorerState writes a map's view, into view; false
// (view untouched or not) when the text is not one it writes.
bool readView(const std::string& text, MapView& view);
