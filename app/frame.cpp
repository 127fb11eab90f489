#include "app/frame.h"

#include "app/title.h"
#include "view/draw.h"
#include "view/held_sweep.h"
#include "view/sweep_choice.h"
#include "world/locate.h"

void sweepTriangle(int ct) {
  for (int i = 0; i < 3; i++) {
    // Sweep edge i from its second (left) vertex to its first (right) one.
    const Vec2D clipVec = v[t[ct][i]];
    currentVec = v[t[ct][(i + 1) % 3]];
    sweepThrough(Edge(ct, i), clipVec);
  }
}

void drawFrame() {
  drawMap();
  const int ct = currentTriangle(eye);
  if (ct != -1) {
    drawTriangle(ct, seenWallColor, seenOpenColor);
    holdSweep(); // drawn once it is done, with what it draws over left out
    sweepTriangle(ct);
    drawHeldSweep();
  }
  drawPoint(eye, wireWallColor);
}

std::string frameCaption(const char* worldFile) {
  // The sound sweep says so; the designed one's title is as it always was.
  const char* which = chosenSweep() == SweepKind::sound ? " (sound sweep)" : "";
  return frameTitle(worldFile, eye, currentTriangle(eye)) + which;
}
