#include "meshes/start_place.h"

#include <cmath>

#include "meshes/outline.h"
#include "world/locate.h"
#include "world/topology.h"

StartPlace startPlace() {
  const Vec2D start(defaultStartX, defaultStartY);
  const int holder = currentTriangle(start);
  if (holder >= 0 || tCount == 0) return {start, holder, true};
  int largest = 0;
  double largestArea = -1;
  for (int i = 0; i < tCount; i++) {
    const double area = std::fabs(turn(v[t[i][0]], v[t[i][1]], v[t[i][2]]));
    if (area > largestArea) largest = i, largestArea = area;
  }
  const Vec2D centre = centerOfGravity(largest);
  return {centre, currentTriangle(centre), false};
}
