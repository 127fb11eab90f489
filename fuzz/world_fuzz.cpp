// Arbitrary bytes through the whole pipeline as the program runs it: the
// reader, the topology, point location and whole frames into the canvas,
// and through the companion tool's mesh checks on the way.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/frame.h"
#include "meshes/mesh_check.h"
#include "view/draw.h"
#include "world/locate.h"
#include "world/reader.h"
#include "world/topology.h"

namespace {

struct TrialEye {
  Vec2D at;
  bool frame; // whether to draw a whole frame from it, or only locate it
};

// Eyes worth trying on any world: inside, on an edge, at a vertex, at the
// start, outside, far away and not a number. Whole frames are drawn from
// the start, as the program's first frame, from the middle of the first
// triangle, and from the eyes that sweep nothing; the rest are only located.
int pickEyes(TrialEye* eyes) {
  int count = 0;
  if (tCount > 0) {
    const Vec2D a = v[t[0][0]], b = v[t[0][1]];
    eyes[count++] = {centerOfGravity(0), true};
    eyes[count++] = {Vec2D((a.x + b.x) / 2, (a.y + b.y) / 2), false};
    eyes[count++] = {a, false};
    eyes[count++] = {centerOfGravity(tCount - 1), false};
  }
  eyes[count++] = {Vec2D(15, 55), true};
  eyes[count++] = {Vec2D(-1000, -1000), true};
  eyes[count++] = {Vec2D(3e38f, -3e38f), true};
  eyes[count++] = {Vec2D(NAN, 55), true};
  return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool opened = (graphicsMode(), true);
  (void)opened;
  const std::string text(reinterpret_cast<const char*>(data), size);
  WorldLines lines{};
  if (!readWorldText(text, &lines).ok) return 0;
  checkMesh(lines); // links the world as start-up does
  TrialEye eyes[8];
  const int count = pickEyes(eyes);
  for (int k = 0; k < count; k++) {
    const int ct = currentTriangle(eyes[k].at);
    if (ct < -1 || ct >= tCount) std::abort(); // a triangle that does not exist
    if (!eyes[k].frame) continue;
    eye = eyes[k].at;
    drawFrame();
  }
  return 0;
}
