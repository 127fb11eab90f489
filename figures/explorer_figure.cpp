/*
 * Times placing the eye and composing the picture on one explorer reused for every run, then turns
 * the median microseconds into milliseconds.
 */
#include "figures/explorer_figure.h"

#include "explorer/session/compose.h"
#include "explorer/session/session.h"
#include "figures/timing.h"

double explorerUpdateMs(Vec2D at, long times) {
  Explorer e = startExplorer("bench", at);
  e.shown.truth = true;
  const Spread us = timeEach(times, [&e, at] {
    placeEye(e, at);
    const ExplorerPicture picture = composeExplorer(e);
    (void)picture;
  });
  return us.median / 1000;
}
