// The screen and keyboard services the program draws and reads through.
// The drawing calls work on the canvas (canvas/drawing.h, the same
// everywhere); opening the screen and the keyboard come from one backend
// chosen at link time: the SDL window, or the scripted one for tests and
// tools.
#pragma once

#include "canvas/drawing.h"

constexpr int detectDriver = 0; // driver number: detect the best mode

// Backend: opens the screen in its best mode. Ends the process with a
// message on standard error when there is no screen to open.
void initgraph(int* driver, int* mode, const char* path);

// Backend: nonzero when a character is waiting; never waits for a key.
int kbhit();
// Backend: the next character, without echo; waits if none is waiting.
int getch();
