// Arbitrary bytes through everything derived from a frame: a world read and
// linked as start-up does, then at a handful of eyes the exact truth, the
// comparison with the sweep, its parts and angles, one coverage run and the
// explorer's whole picture with every layer on. The eyes are the ones that
// find trouble: on a vertex and a float step off it, on an edge, at a key
// position, far off, and two floats taken from the input's last 8 bytes
// (after the world's end, where the reader no longer looks).
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "explorer/record/coverage.h"
#include "explorer/session/compose.h"
#include "explorer/session/session.h"
#include "meshes/mesh_check.h"
#include "view/draw.h"
#include "visibility/visible_parts.h"
#include "world/text/reader.h"

namespace {

std::vector<Vec2D> trialEyes(const std::uint8_t* data, std::size_t size) {
  std::vector<Vec2D> eyes{Vec2D(15, 55), Vec2D(3e30f, -3e30f)};
  if (vCount > 1) {
    const Vec2D a = v[0], b = v[1];
    eyes.emplace_back(a);
    eyes.emplace_back(std::nextafter(a.x, INFINITY), std::nextafter(a.y, -INFINITY));
    eyes.emplace_back((a.x + b.x) / 2, (a.y + b.y) / 2);
    eyes.emplace_back(std::round(a.x / 2) * 2 + 1, std::round(a.y / 2) * 2 + 1); // a key position near it
  }
  if (size >= 8) {
    float x = 0, y = 0;
    std::memcpy(&x, data + size - 8, 4);
    std::memcpy(&y, data + size - 4, 4);
    eyes.emplace_back(x, y);
  }
  return eyes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool opened = (graphicsMode(), true);
  (void)opened;
  WorldLines lines{};
  if (!readWorldText(std::string(reinterpret_cast<const char*>(data), size), &lines).ok) return 0;
  checkMesh(lines); // links the world as start-up does
  std::vector<Vec2D> eyes;
  for (const Vec2D at : trialEyes(data, size))
    if (std::isfinite(at.x) && std::isfinite(at.y)) eyes.push_back(at); // as every caller makes sure
  for (const Vec2D at : eyes) {
    const Visibility truth = computeVisibility(at);
    degreesSeen(truth);
    Explorer e = startExplorer("fuzz", at);
    e.shown.truth = e.playback.stepping = true;
    e.playback.step = static_cast<int>(e.frame.record.calls.size()) / 2;
    composeExplorer(e);
  }
  coverEyes(eyes);
  return 0;
}
