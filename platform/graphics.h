// The screen and keyboard services the program draws and reads through.
// The drawing calls work on the canvas (canvas.cpp, the same everywhere);
// opening the screen and the keyboard come from one backend chosen at link
// time: the SDL window, or the scripted one for tests and tools.
#pragma once

// Pixel coordinates fit signed 16 bits; (0, 0) is the top-left pixel.
// Screen: a 640 x 480 canvas of 16 palette colours.
constexpr int screenWidth = 640;
constexpr int screenHeight = 480;
constexpr int detectDriver = 0; // driver number: detect the best mode
constexpr int solidFill = 1;    // fill pattern number: solid

// Backend: opens the screen in its best mode. Ends the process with a
// message on standard error when there is no screen to open.
void initgraph(int* driver, int* mode, const char* path);

void setbkcolor(int color);                // background colour
void clearviewport();                      // whole screen to the background colour
void setcolor(int color);                  // colour of later lines and outlines
void circle(int x, int y, int radius);     // circle outline around (x, y)
void line(int x1, int y1, int x2, int y2); // line, both end pixels drawn
void setfillstyle(int pattern, int color); // pattern solidFill fills solid
void fillpoly(int count, const int* xy);   // fill, then outline in the drawing colour

// Backend: nonzero when a character is waiting; never waits for a key.
int kbhit();
// Backend: the next character, without echo; waits if none is waiting.
int getch();
