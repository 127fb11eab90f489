// What the keys and the mouse do to the explorer. The eye's frame is swept,
// recorded and set against the truth whenever the eye moves; the rest only
// changes what is shown of it.
#pragma once

#include <string>

#include "explorer/session/explorer.h"
#include "platform/explorer_screen.h"

// The triangles a check of the world flags, and why each: drawn on the map,
// and said when one is pressed on.
void setFindings(Explorer& explorer, WorldFindings found);

// Precondition: the world is linked and the screen (the canvas) is open.
// asRead, when given, holds the lines the world's file was read with: what
// check then reports of the file itself, until the first edit.
Explorer startExplorer(const std::string& worldName, Vec2D start, const WorldLines* asRead = nullptr);

// Moves the eye to at and sweeps its frame afresh (with the sweeps the view
// asks for); a step stays in range.
void placeEye(Explorer& explorer, Vec2D at);

// The world point under a pixel of the map: the pixel's centre.
Vec2D eyeAtPixel(int x, int y);

// What one event does; false when it ends the explorer (q, Escape, close).
bool handleEvent(Explorer& explorer, const ExplorerEvent& event);

// How long until playing makes its next call, or -1 when not playing; and
// that call.
int msToNextCall(const Explorer& explorer);
void playNextCall(Explorer& explorer);

// "trimaze-tool explore: FILE".
std::string explorerTitle(const Explorer& explorer);

// "eye=X,Y&step=K&truth=1&sweep=S" (step and truth only when on, the sweep
// only when not the designed one): what a view is,
// with each coordinate as text that reads back as the same float.
std::string explorerState(const Explorer& explorer);
