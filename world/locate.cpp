#include "world/locate.h"

int currentTriangle(Vec2D eye) {
  for (int i = 0; i < tCount; i++) {
    int found = TRUE;
    for (int j = 0; j < 3; j++) found = found && left(eye, v[t[i][j]], v[t[i][(j + 1) % 3]]);
    if (found) return i;
  }
  return -1;
}
