// A small program of the screen layer alone: opens the screen, draws a band
// of each palette colour and the outline of a circle, then reads keys until
// "q" or until its window is closed.
#include <cstdio>

#include "canvas/canvas.h"
#include "platform/graphics.h"

int main() {
  int driver = detectDriver;
  int mode = 0;
  initgraph(&driver, &mode, "");
  for (int k = 0; k < 16; k++) {
    const int points[] = {k * 40, 0, k * 40 + 39, 0, k * 40 + 39, 479, k * 40, 479};
    setfillstyle(solidFill, k);
    setcolor(k);
    fillpoly(4, points);
  }
  for (;;) {
    while (!kbhit()) {
    }
    const int c = getch();
    std::printf("%d\n", c);
    std::fflush(stdout);
    if (c == 'q') return 0;
  }
}
