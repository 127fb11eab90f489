// The display loop and the frame it draws.
#pragma once

#include <string>

// The three sweeps through the edges of triangle ct, which holds the eye.
void sweepTriangle(int ct);

// One complete frame: the map, the eye's triangle and all that the sweep
// finds from it, and the eye on top.
void drawFrame();

// The screen's title for the frame drawn last: where the eye is in worldFile.
std::string frameCaption(const char* worldFile);

// Opens the screen, then draws a frame per key read, for ever; "q" ends the
// process from inside the keyboard handler. After each frame the screen's
// title says where the eye is in worldFile.
[[noreturn]] void displayLoop(const char* worldFile = "world.txt");
