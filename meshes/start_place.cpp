/*
 * Picks the starting eye by asking point location about the default start first and falling back
 * to a centroid.
 */
#include "meshes/start_place.h"

#include <cmath>

#include "meshes/outline.h"
#include "world/locate.h"
#include "world/topology.h"

int largestTriangle() {
  int largest = -1, anyLargest = -1;
  double most = -1, anyMost = -1;
  for (int i = 0; i < tCount; i++) {
    const double area = std::fabs(turn(v[t[i][0]], v[t[i][1]], v[t[i][2]]));
    if (area > anyMost) anyLargest = i, anyMost = area;
    // The strict comparison keeps the first of equal areas.
    if (area > most && currentTriangle(centerOfGravity(i)) == i) largest = i, most = area;
  }
  return largest >= 0 ? largest : anyLargest;
}

StartPlace startPlace() {
  const Vec2D start(defaultStartX, defaultStartY);
  const int holder = currentTriangle(start);
  // An empty world must return here: largestTriangle would give -1, which is no index for
  // centerOfGravity.
  if (holder >= 0 || tCount == 0) return {start, holder, true};
  const int largest = largestTriangle();
  const Vec2D centre = centerOfGravity(largest);
  return {centre, currentTriangle(centre), false};
}
