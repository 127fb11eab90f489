#include "app/navigation.h"

#include <cstdio>
#include <cstdlib>

#include "platform/graphics.h"

int navigation(Vec2D& eye) {
  if (!kbhit()) return 0;
  const int key = getch();
  // Deliberately unbounded: the eye may leave the map and the screen.
  switch (key) {
  case '8': eye.y = eye.y - step; break;
  case '2': eye.y = eye.y + step; break;
  case '4': eye.x = eye.x - step; break;
  case '6': eye.x = eye.x + step; break;
  case 'q': std::exit(0); // exit flushes standard output
  default: break;         // any other key only redraws
  }
  return 1;
}
