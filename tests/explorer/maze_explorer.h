// The explorer on the 2 x 3 maze whose designed sweep misses a triangle
// from (21, 63), where many of the explorer's tests begin.
#pragma once

#include "explorer/session/session.h"
#include "meshes/maze.h"
#include "tests/support/worlds.h"
#include "view/draw.h"

inline Explorer mazeExplorer() {
  MazePlan plan;
  plan.cols = 2, plan.rows = 3, plan.seed = 3, plan.loops = 1;
  loadWorld(generateMaze(plan));
  graphicsMode();
  return startExplorer("maze.txt", Vec2D(21, 63));
}
