// The display loop and the frame it draws.
#pragma once

// The three sweeps through the edges of triangle ct, which holds the eye.
void sweepTriangle(int ct);

// One complete frame: the map, the eye's triangle and all that the sweep
// finds from it, and the eye on top.
void drawFrame();

// A frame, and then the screen's title saying where the eye is in worldFile.
void showFrame(const char* worldFile);

// Opens the screen, then shows a frame per key read, for ever; "q" ends the
// process from inside the keyboard handler.
[[noreturn]] void displayLoop(const char* worldFile = "world.txt");
