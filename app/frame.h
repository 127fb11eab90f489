// The display loop and the frame it draws.
#pragma once

// One complete frame: the map, the eye's triangle and all that the sweep
// finds from it, and the eye on top.
void drawFrame();

// Opens the screen, then draws a frame per key read, for ever; "q" ends the
// process from inside the keyboard handler.
[[noreturn]] void displayLoop();
