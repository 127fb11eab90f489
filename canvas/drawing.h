// The drawing half of the screen's services (platform/graphics.h declares
// them all, for the program): the screen's size and the calls that draw.
// The canvas implements them the same way for every backend.
#pragma once

// Pixel coordinates fit signed 16 bits; (0, 0) is the top-left pixel.
// Screen: a 640 x 480 canvas of 16 palette colours.
constexpr int screenWidth = 640;
constexpr int screenHeight = 480;
constexpr int solidFill = 1; // fill pattern number: solid

void setbkcolor(int color);                // background colour
void clearviewport();                      // whole screen to the background colour
void setcolor(int color);                  // colour of later lines and outlines
void circle(int x, int y, int radius);     // circle outline around (x, y)
void line(int x1, int y1, int x2, int y2); // line, both end pixels drawn
void setfillstyle(int pattern, int color); // pattern solidFill fills solid
void fillpoly(int count, const int* xy);   // fill, then outline in the drawing colour
