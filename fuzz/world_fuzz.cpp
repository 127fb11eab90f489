// Arbitrary bytes through the whole pipeline as the program runs it: the
// reader, the topology, point location (set against trying every
// triangle) and whole frames into the canvas, and through the companion
// tool's mesh checks on the way.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/frame.h"
#include "meshes/mesh_check.h"
#include "view/draw.h"
#include "world/locate.h"
#include "world/text/reader.h"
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

// Point location as it was before the index: every triangle tried in turn.
int triedInTurn(Vec2D p) {
  for (int i = 0; i < tCount; i++)
    if (holdsStrictly(i, p)) return i;
  return -1;
}

// The index answers as trying every triangle does, at the eyes and at the
// floats round each corner, where triangles' tests overlap.
void expectLocationAsTriedInTurn(const TrialEye* eyes, int count) {
  std::vector<Vec2D> points(static_cast<size_t>(count));
  for (int k = 0; k < count; k++) points[static_cast<size_t>(k)] = eyes[k].at;
  for (int i = 0; i < tCount && i < 16; i++)
    for (int j = 0; j < 3; j++) {
      const Vec2D c = v[t[i][j]];
      for (float dx : {-INFINITY, INFINITY})
        for (float dy : {-INFINITY, INFINITY}) points.emplace_back(std::nextafter(c.x, dx), std::nextafter(c.y, dy));
    }
  for (const Vec2D p : points)
    if (currentTriangle(p) != triedInTurn(p)) std::abort();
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
  expectLocationAsTriedInTurn(eyes, count);
  for (int k = 0; k < count; k++) {
    const int ct = currentTriangle(eyes[k].at);
    if (ct < -1 || ct >= tCount) std::abort(); // a triangle that does not exist
    if (!eyes[k].frame) continue;
    eye = eyes[k].at;
    drawFrame();
  }
  return 0;
}
