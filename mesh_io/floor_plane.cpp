/*
 * Settles which two of the file's axes become the world's x and y. chooseFloorPlane measures the
 * spread of the used vertices along each axis, takes the plane asked for or the one across the
 * least spread, and tests that spread against the floor's width. It sets chosen even when it
 * refuses, so its result must be checked.
 */
#include "mesh_io/floor_plane.h"

#include <algorithm>
#include <cstdio>

namespace {

// The plane whose normal is the axis, and back.
const FloorPlane planeAcross[3] = {FloorPlane::yz, FloorPlane::xz, FloorPlane::xy};
int normalAxis(FloorPlane plane) { return plane == FloorPlane::yz ? 0 : plane == FloorPlane::xz ? 1 : 2; }

std::string number(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", x);
  return text;
}

struct Spreads {
  double along[3] = {0, 0, 0};
  // The floor's width in the plane across axis: its larger spread there.
  double width(int axis) const { return std::max(along[(axis + 1) % 3], along[(axis + 2) % 3]); }
  // A width of 20 allows a spread of 0.02. With no spread at all 0 <= 0 holds, so vertices in one
  // spot pass as flat.
  bool flatAcross(int axis) const { return along[axis] <= flatness * width(axis); }
};

// Precondition: used is not empty, as its first vertex starts the range.
Spreads spreadsOf(const ObjFile& obj, const std::vector<int>& used) {
  Spreads s;
  for (int axis = 0; axis < 3; axis++) {
    double low = obj.vertices[used[0]].at[axis], high = low;
    for (const int k : used)
      low = std::min(low, obj.vertices[k].at[axis]), high = std::max(high, obj.vertices[k].at[axis]);
    s.along[axis] = high - low;
  }
  return s;
}

} // namespace

bool floorPlaneNamed(const std::string& name, FloorPlane& plane) {
  // Names are matched through floorPlaneName, so the two cannot disagree; plane is left alone when
  // none fits.
  for (const FloorPlane p : {FloorPlane::automatic, FloorPlane::xy, FloorPlane::xz, FloorPlane::yz})
    if (name == floorPlaneName(p)) {
      plane = p;
      return true;
    }
  return false;
}

const char* floorPlaneName(FloorPlane plane) {
  switch (plane) {
  case FloorPlane::xy: return "xy";
  case FloorPlane::xz: return "xz";
  case FloorPlane::yz: return "yz";
  case FloorPlane::automatic: break;
  }
  return "auto";
}

// The pairs of axes: xy gives 0 and 1, xz 0 and 2, yz 1 and 2.
int worldXAxis(FloorPlane plane) { return plane == FloorPlane::yz ? 1 : 0; }
int worldYAxis(FloorPlane plane) { return plane == FloorPlane::xy ? 1 : 2; }
char axisName(int axis) { return static_cast<char>('x' + axis); }

ReadResult chooseFloorPlane(const ObjFile& obj, const std::vector<int>& used, FloorPlane asked, FloorPlane& chosen) {
  const Spreads s = spreadsOf(obj, used);
  if (asked != FloorPlane::automatic) {
    const int across = normalAxis(asked);
    chosen = asked;
    if (s.flatAcross(across)) return ReadResult{TRUE, 0, ""};
    return ReadResult{FALSE, 0,
                      std::string("the mesh is not flat in the ") + floorPlaneName(asked) + " plane: its " +
                          axisName(across) + " spreads " + number(s.along[across]) + ", more than " + number(flatness) +
                          " of its width " + number(s.width(across))};
  }
  // Starting from z and giving way only to a strictly smaller spread settles ties: spreads 5, 0, 0
  // keep z and so choose xy.
  int least = 2;
  for (const int axis : {1, 0})
    if (s.along[axis] < s.along[least]) least = axis;
  chosen = planeAcross[least];
  if (s.flatAcross(least)) return ReadResult{TRUE, 0, ""};
  return ReadResult{FALSE, 0,
                    "the mesh is not flat: its vertices spread " + number(s.along[0]) + " in x, " + number(s.along[1]) +
                        " in y and " + number(s.along[2]) + " in z, and a floor may spread at most " +
                        number(flatness) + " of its width out of its plane"};
}
