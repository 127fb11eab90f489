// Neighbours, the pairing of edges, overlaps and point location against the
// searches they replaced, which tried every pair of triangles or every
// triangle and are kept here as the reference: on every world at hand, broken and
// non-manifold ones included, the answers are the same, down to which of
// several candidates wins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <sstream>
#include <utility>

#include "meshes/stress_worlds.h"
#include "tests/support/worlds.h"
#include "world/key_lattice.h"
#include "world/locate.h"
#include "world/soundness.h"
#include "world/text/reader.h"
#include "world/topology.h"

namespace {

void referenceNeighbors(int (&out)[triangleNo][3]) {
  for (int i = 0; i < tCount; i++) {
    out[i][0] = out[i][1] = out[i][2] = -1;
    for (int j = 0; j < tCount; j++) {
      if (j == i) continue;
      const int edge = commonEdge(i, j);
      if (edge != -1) out[i][edge] = j;
    }
  }
}

int referenceEdgesPairUp(int i) {
  for (int j = 0; j < 3; j++) {
    int others = 0;
    for (int k = 0; k < tCount; k++) {
      if (k == i) continue;
      const int e = commonEdge(k, i);
      if (e < 0 || !sameEdge(t[k][e], t[k][(e + 1) % 3], t[i][j], t[i][(j + 1) % 3])) continue;
      if (t[k][e] == t[i][j]) return FALSE;
      others++;
    }
    if (others > 1) return FALSE;
  }
  return TRUE;
}

bool referenceHolds(int i, Vec2D p) {
  int found = TRUE;
  for (int j = 0; j < 3; j++) found = found && left(p, v[t[i][j]], v[t[i][(j + 1) % 3]]);
  return found;
}

int referenceLocation(Vec2D p) {
  for (int i = 0; i < tCount; i++)
    if (referenceHolds(i, p)) return i;
  return -1;
}

struct NamedWorld {
  std::string name;
  std::string text;
};

void PrintTo(const NamedWorld& world, std::ostream* out) { *out << world.name; }

std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Triangles of random corners among a handful of vertices: edges of many
// triangles, triangles sharing two edges or naming a vertex twice, copies.
std::string tangle(int vertices, int triangles, unsigned seed) {
  std::mt19937 random(seed);
  std::string text;
  for (int k = 0; k < vertices; k++) text += std::to_string(random() % 40) + "," + std::to_string(random() % 40) + "\n";
  text += "-1\n";
  for (int k = 0; k < triangles; k++) {
    for (int c = 0; c < 3; c++) text += std::to_string(random() % static_cast<unsigned>(vertices)) + ",";
    text += "0,0,0\n";
  }
  return text + "-1\n";
}

// Triangles whose third corner is rounded onto the line through the other
// two, listed both ways round: their test passes at points along that line
// far beyond their corners.
std::string slivers(int count, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> coordinate(-100, 100), along(0, 1);
  std::string vertices, triangles;
  char number[128];
  for (int k = 0; k < count; k++) {
    const Vec2D a(coordinate(random), coordinate(random)), b(coordinate(random), coordinate(random));
    const float s = along(random);
    for (const Vec2D p : {a, b, Vec2D(a.x + s * (b.x - a.x), a.y + s * (b.y - a.y))}) {
      std::snprintf(number, sizeof number, "%.9g,%.9g\n", static_cast<double>(p.x), static_cast<double>(p.y));
      vertices += number;
    }
    const int first = 3 * k;
    std::snprintf(number, sizeof number, "%d,%d,%d,0,0,0\n%d,%d,%d,0,0,0\n", first, first + 1, first + 2, first,
                  first + 2, first + 1);
    triangles += number;
  }
  return vertices + "-1\n" + triangles + "-1\n";
}

std::vector<NamedWorld> everyWorld() {
  std::vector<NamedWorld> worlds;
  std::vector<std::filesystem::path> bundled, files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(WORLDS_DIR))
    if (entry.path().filename() == "world.txt") bundled.push_back(entry.path());
  for (const char* dir : {FUZZ_CORPUS_DIR, REGRESSIONS_DIR})
    for (const auto& entry : std::filesystem::directory_iterator(dir)) files.push_back(entry.path());
  std::sort(bundled.begin(), bundled.end()); // the same numbers for the tests on every machine
  std::sort(files.begin(), files.end());
  worlds.reserve(bundled.size() + files.size() + 40);
  for (const auto& path : bundled)
    worlds.push_back({"world " + path.parent_path().lexically_relative(WORLDS_DIR).string(), fileText(path)});
  for (const auto& path : files) worlds.push_back({path.filename().string(), fileText(path)});
  const std::string demo = fileText(WORLDS_DIR "/demo/world.txt");
  const std::string brokenTangle = fileText(REGRESSIONS_DIR "/fuzz-timeout-calls.txt");
  worlds.push_back({"the example", exampleWorld});
  worlds.push_back({"the room", roomWorld});
  worlds.push_back({"the capacity maze", capacityMaze()});
  worlds.push_back({"a fan of 99 spokes", fanWorld(99, Vec2D(64, 48), 45, 5)});
  worlds.push_back({"a jittered hall", hallWorld(9, 9, Vec2D(5, 5), 10, 0.3f, 1)});
  worlds.push_back({"a hall far larger than the screen", hallWorld(9, 9, Vec2D(-3000, -3000), 700, 0.3f, 3)});
  worlds.push_back({"a corridor", corridorWorld(49, Vec2D(1, 40), 2.5f)});
  worlds.push_back({"a comb", combWorld(24, Vec2D(2, 10), 5, 60)});
  worlds.push_back({"the broken tangle padded to capacity", paddedToCapacity(brokenTangle)});
  for (const HostileWorld& world : hostileWorlds(brokenTangle, demo)) worlds.push_back({world.name, world.text});
  worlds.push_back({"a tangle of 5 vertices", tangle(5, 60, 1)});
  worlds.push_back({"a tangle of 12 vertices at capacity", tangle(12, triangleNo, 2)});
  worlds.push_back({"slivers", slivers(vertexNo / 3, 3)});
  return worlds;
}

// Where point location is most easily fooled: every corner, edge midpoint
// and centroid and the floats just off them, the key positions, random
// points round the map, and points far off or not numbers.
std::vector<Vec2D> probes() {
  std::vector<Vec2D> points{Vec2D(-1e30f, 1e30f), Vec2D(NAN, 0), Vec2D(INFINITY, INFINITY), Vec2D(15, 55)};
  const auto nudged = [&](Vec2D p) {
    for (float dx : {-INFINITY, 0.0f, INFINITY})
      for (float dy : {-INFINITY, 0.0f, INFINITY})
        points.emplace_back(dx == 0 ? p.x : std::nextafter(p.x, dx), dy == 0 ? p.y : std::nextafter(p.y, dy));
  };
  for (int i = 0; i < tCount; i++) {
    nudged(centerOfGravity(i));
    for (int j = 0; j < 3; j++) {
      const Vec2D a = v[t[i][j]], b = v[t[i][(j + 1) % 3]];
      for (float s : {-2.5f, -0.5f, 0.0f, 0.5f, 1.5f, 3.5f}) // along the edge's line, and beyond
        nudged(Vec2D(a.x + s * (b.x - a.x), a.y + s * (b.y - a.y)));
    }
    if (triangleLatticeBox(i).count() < 100)
      forEachPosition(triangleLatticeBox(i), [&](Vec2D p) { points.push_back(p); });
  }
  std::mt19937 random(7);
  for (int k = 0; k < 400 && vCount > 0; k++) {
    const Vec2D a = v[random() % static_cast<unsigned>(vCount)], b = v[random() % static_cast<unsigned>(vCount)];
    const float s = std::uniform_real_distribution<float>(-0.2f, 1.2f)(random);
    points.emplace_back(a.x + s * (b.x - a.x), a.y + (1 - s) * (b.y - a.y));
  }
  return points;
}

// The cases where the answer depends on which of several candidates wins.
struct Contested {
  int edges = 0;    // edges of three triangles or more
  int points = 0;   // probes held by two triangles
  int overlaps = 0; // overlapping pairs
};

// Links the world in the tables and locates the probes both ways, failing
// at the first difference.
void expectTheSameAsTryingEveryTriangle(Contested& contested) {
  int expected[triangleNo][3];
  referenceNeighbors(expected);
  computeNeighbors();
  const EdgeTriangles edges;
  for (int i = 0; i < tCount; i++) {
    for (int j = 0; j < 3; j++) ASSERT_EQ(n[i][j], expected[i][j]) << "triangle " << i << ", edge " << j;
    ASSERT_EQ(edgesPairUp(i, edges), referenceEdgesPairUp(i)) << "triangle " << i;
    int sharing = 0;
    edges.forEachOther(i, t[i][0], t[i][1], [&](int) { return ++sharing < 2; });
    contested.edges += sharing > 1;
  }
  std::vector<std::pair<int, int>> overlapping = overlappingPairs(), expectedOverlaps;
  for (int a = 0; a < tCount; a++)
    for (int b = a + 1; b < tCount; b++)
      if (trianglesOverlap(a, b)) expectedOverlaps.emplace_back(a, b);
  std::sort(overlapping.begin(), overlapping.end());
  ASSERT_EQ(overlapping, expectedOverlaps);
  contested.overlaps += static_cast<int>(expectedOverlaps.size());
  correctWalls();
  currentTriangle(Vec2D(0, 0)); // the first question about a mesh tries every triangle; the rest use the index
  for (const Vec2D p : probes()) {
    const int want = referenceLocation(p);
    ASSERT_EQ(currentTriangle(p), want) << "at (" << p.x << ", " << p.y << ")";
    for (int i = want + 1; want >= 0 && i < tCount; i++)
      if (referenceHolds(i, p)) {
        contested.points++;
        break;
      }
  }
}

// The worlds the reader accepts, each a test of its own.
std::vector<NamedWorld> readableWorlds() {
  std::vector<NamedWorld> readable;
  for (NamedWorld& world : everyWorld())
    if (readWorldText(world.text).ok) readable.push_back(std::move(world));
  return readable;
}

class TopologyReference : public testing::TestWithParam<NamedWorld> {};

TEST_P(TopologyReference, LinksLocatesAndFindsOverlapsAsTryingEveryTriangleDid) {
  ASSERT_TRUE(readWorldText(GetParam().text).ok);
  Contested contested;
  expectTheSameAsTryingEveryTriangle(contested);
}

INSTANTIATE_TEST_SUITE_P(EveryWorld, TopologyReference, testing::ValuesIn(readableWorlds()),
                         [](const testing::TestParamInfo<NamedWorld>& info) {
                           std::string name = std::to_string(info.index) + "_";
                           for (char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

TEST(TopologyReferenceWorlds, EveryFolderIsReadAndTheCasesWhereTheWinnerMattersComeUp) {
  EXPECT_GE(readableWorlds().size(), 50u) << "a folder of worlds went missing";
  Contested contested;
  for (const std::string& text : {tangle(5, 60, 1), slivers(vertexNo / 3, 3)}) {
    ASSERT_TRUE(readWorldText(text).ok);
    expectTheSameAsTryingEveryTriangle(contested);
  }
  EXPECT_GT(contested.edges, 0) << "no edge of three triangles";
  EXPECT_GT(contested.points, 0) << "no point held by two triangles";
  EXPECT_GT(contested.overlaps, 0) << "no overlapping triangles";
}

TEST(TopologyReferenceWorlds, LocationFollowsTheTablesAsTheyChange) {
  loadWorld(exampleWorld);
  const Vec2D inUpper(40, 45);
  EXPECT_EQ(currentTriangle(inUpper), 0);
  EXPECT_EQ(currentTriangle(inUpper), 0); // now from the index
  v[1] = Vec2D(30, 40);                   // the upper triangle shrinks away from the point
  EXPECT_EQ(currentTriangle(inUpper), -1);
  EXPECT_EQ(currentTriangle(inUpper), -1);
  v[1] = Vec2D(50, 40);
  std::swap(t[0], t[1]); // the same two triangles, numbered the other way
  EXPECT_EQ(currentTriangle(inUpper), 1);
  EXPECT_EQ(currentTriangle(inUpper), 1);
  tCount = 0;
  EXPECT_EQ(currentTriangle(inUpper), -1);
  EXPECT_EQ(currentTriangle(inUpper), -1);
}

} // namespace
