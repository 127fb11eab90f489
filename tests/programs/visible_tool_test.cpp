// trimaze-tool visible run as a process: its pieces are the truth's, convex
// and counter-clockwise inside their triangles; its area is what rays cast
// from the eye enclose; and an eye on an edge, on a vertex or in no triangle
// gets its defined answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "meshes/maze.h"
#include "meshes/numbers.h"
#include "meshes/stress_worlds.h"
#include "tests/support/process.h"
#include "tests/support/worlds.h"
#include "visibility/region.h"
#include "visibility/visible_parts.h"

namespace {

using nlohmann::json;

ProcessResult visible(const std::string& world, Vec2D eye, bool asJson) {
  TempDir dir;
  std::vector<std::string> argv{TOOL_BINARY, "visible", dir.write("world.txt", world),
                                "--eye=" + shortestText(eye.x) + "," + shortestText(eye.y)};
  if (asJson) argv.push_back("--json");
  return runProcess(argv, dir.path());
}

// Brute force, with none of the truth's code: between two neighbouring
// vertex directions the nearest wall a ray meets is one and the same, so
// the region there is the triangle of the eye and that wall's points on the
// two bounding rays. Summed over every such sector, cut to at most 22.5
// degrees, with the ray through its middle to find the wall.
double areaByRays(Vec2D eye) {
  struct Segment {
    double ax, ay, bx, by;
  };
  std::vector<Segment> walls;
  for (int i = 0; i < tCount; i++)
    for (int k = 0; k < 3; k++)
      if (w[i][k]) walls.push_back({v[t[i][k]].x, v[t[i][k]].y, v[t[i][(k + 1) % 3]].x, v[t[i][(k + 1) % 3]].y});
  const auto distanceToLine = [&](const Segment& s, double angle) {
    const double dx = std::cos(angle), dy = std::sin(angle), wx = s.bx - s.ax, wy = s.by - s.ay;
    return ((s.ax - eye.x) * wy - (s.ay - eye.y) * wx) / (dx * wy - dy * wx);
  };
  std::vector<double> angles;
  for (int k = 0; k < vCount; k++)
    if (v[k].x != eye.x || v[k].y != eye.y)
      angles.push_back(std::atan2(double(v[k].y) - eye.y, double(v[k].x) - eye.x));
  std::sort(angles.begin(), angles.end());
  angles.push_back(angles.front() + 2 * M_PI);
  double area = 0;
  for (size_t k = 0; k + 1 < angles.size(); k++) {
    const int cuts = static_cast<int>(std::ceil((angles[k + 1] - angles[k]) / (M_PI / 8)));
    for (int c = 0; c < cuts; c++) {
      const double from = angles[k] + (angles[k + 1] - angles[k]) * c / cuts;
      const double to = angles[k] + (angles[k + 1] - angles[k]) * (c + 1) / cuts;
      const double middle = (from + to) / 2;
      const Segment* nearest = nullptr;
      double best = INFINITY;
      for (const Segment& s : walls) {
        const double r = distanceToLine(s, middle);
        const double hx = eye.x + r * std::cos(middle), hy = eye.y + r * std::sin(middle);
        const double along = ((hx - s.ax) * (s.bx - s.ax) + (hy - s.ay) * (s.by - s.ay)) /
                             ((s.bx - s.ax) * (s.bx - s.ax) + (s.by - s.ay) * (s.by - s.ay));
        if (r > 1e-9 && r < best && along >= 0 && along <= 1) best = r, nearest = &s;
      }
      if (nearest) area += distanceToLine(*nearest, from) * distanceToLine(*nearest, to) * std::sin(to - from) / 2;
    }
  }
  return area;
}

// The cross product of b - a and c - b as the screen sees it: positive for
// a turn counter-clockwise on the screen (y down), as left() has it.
double turn(const json& a, const json& b, const json& c) {
  const double ux = double(b[0]) - double(a[0]), uy = double(b[1]) - double(a[1]);
  const double vx = double(c[0]) - double(b[0]), vy = double(c[1]) - double(b[1]);
  return uy * vx - ux * vy;
}

struct Case {
  const char* what;
  std::string world;
  Vec2D eye;
};

std::vector<Case> cases() {
  CellTriangles cells;
  MazePlan rooms;
  rooms.cols = 6, rooms.rows = 5, rooms.seed = 11, rooms.loops = 6;
  return {
      {"the example from the start", exampleWorld, Vec2D(15, 55)},
      {"the open room", roomWorld, Vec2D(23, 47)},
      {"the demo where the designed sweep misses", readFile(WORLDS_DIR "/demo/world.txt"), Vec2D(11, 57)},
      {"a corridor with a bend", gridText({{"###", "..#", "..#"}, {}}, cells), Vec2D(5, 6)},
      {"an eye collinear with two vertices", gridText({{"###", "..#", "..#"}, {}}, cells), Vec2D(17, 4)},
      {"a wall with a gap", gridText({{"###", "###"}, {{0, 1, 1, 1}, {2, 1, 3, 1}}}, cells), Vec2D(15, 17)},
      {"a maze with rooms", generateMaze(rooms), Vec2D(20.5f, 26.25f)},
      {"the capacity maze", capacityMaze(), Vec2D(53.3f, 47.9f)},
      {"a fan with walled spokes", fanWorld(30, Vec2D(60, 50), 40, 4), Vec2D(61.3f, 52.1f)},
      {"a jittered open hall", hallWorld(6, 6, Vec2D(8, 8), 10, 0.3f, 5), Vec2D(31.7f, 29.3f)},
  };
}

TEST(ToolVisible, PrintsTheTruthsPiecesConvexCounterClockwiseAndInTheirTriangles) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.what);
    const ProcessResult r = visible(c.world, c.eye, true);
    ASSERT_EQ(r.status, 0) << r.err;
    const json out = json::parse(r.out);
    loadWorld(c.world);
    const Visibility truth = computeVisibility(c.eye);
    ASSERT_FALSE(truth.startTriangles.empty());
    EXPECT_EQ(out["format"], "trimaze-visible 1");
    EXPECT_EQ(float(out["eye"][0]), c.eye.x);
    EXPECT_EQ(float(out["eye"][1]), c.eye.y);
    EXPECT_EQ(out["triangle"], truth.startTriangles[0]);
    EXPECT_EQ(out["triangles_at_eye"].get<std::vector<int>>(), truth.startTriangles);
    EXPECT_EQ(out["complete"], true);
    // The triangles with a piece are the ones the truth sees, and the
    // polygons are its parts, number for number.
    std::set<int> seen, listed;
    for (int i = 0; i < tCount; i++)
      if (truth.visible[i]) seen.insert(i);
    const std::vector<PartPolygon> parts = partPolygons(truth);
    ASSERT_EQ(out["pieces"].size(), parts.size());
    double sum = 0;
    for (size_t k = 0; k < parts.size(); k++) {
      const json& piece = out["pieces"][k];
      const json& polygon = piece["polygon"];
      const int i = piece["triangle"];
      listed.insert(i);
      EXPECT_EQ(i, parts[k].triangle);
      ASSERT_EQ(polygon.size(), parts[k].polygon.size()) << "piece " << k;
      ASSERT_GE(polygon.size(), 3u) << "piece " << k;
      double twice = 0;
      for (size_t p = 0; p < polygon.size(); p++) {
        const json &a = polygon[p], &b = polygon[(p + 1) % polygon.size()], &d = polygon[(p + 2) % polygon.size()];
        EXPECT_EQ(double(a[0]), parts[k].polygon[p].x) << "piece " << k << " corner " << p;
        EXPECT_EQ(double(a[1]), parts[k].polygon[p].y) << "piece " << k << " corner " << p;
        // Convex and counter-clockwise: no turn the other way, beyond rounding.
        EXPECT_GE(turn(a, b, d), -1e-9) << "piece " << k << " corner " << p;
        // Inside its triangle, beyond rounding.
        for (int e = 0; e < 3; e++) {
          const Vec2D s = v[t[i][e]], f = v[t[i][(e + 1) % 3]];
          const double inside = (double(a[0]) - s.x) * (double(f.y) - s.y) - (double(a[1]) - s.y) * (double(f.x) - s.x);
          EXPECT_GE(inside, -1e-9) << "piece " << k << " corner " << p << " edge " << e;
        }
        twice += double(a[1]) * double(b[0]) - double(a[0]) * double(b[1]);
      }
      EXPECT_GT(twice, 0) << "piece " << k;
      sum += twice / 2;
    }
    EXPECT_EQ(listed, seen);
    EXPECT_NEAR(double(out["area"]), sum, 1e-9 * sum);
  }
}

TEST(ToolVisible, TheAreaIsWhatRaysFromTheEyeEnclose) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.what);
    const ProcessResult r = visible(c.world, c.eye, true);
    ASSERT_EQ(r.status, 0) << r.err;
    loadWorld(c.world);
    const double rays = areaByRays(c.eye);
    EXPECT_NEAR(double(json::parse(r.out)["area"]), rays, 1e-7 * rays);
  }
}

struct DegenerateEye {
  const char* what;
  Vec2D eye;
  std::vector<int> triangles; // those that hold the eye
};

// The room is open and convex: from anywhere in it the eye sees all of it.
// Its vertex k is at (10 + 20 (k mod 3), 40 + 20 (k div 3)).
const DegenerateEye degenerateEyes[] = {
    {"on an open edge", Vec2D(20, 50), {0, 1}},
    {"on the middle vertex", Vec2D(30, 60), {0, 1, 3, 4, 6, 7}},
    {"on the rim wall", Vec2D(10, 50), {1}},
    {"on a corner of the rim", Vec2D(10, 40), {0, 1}},
};

TEST(ToolVisible, AnEyeOnAnEdgeOrAVertexStandsInEveryTriangleAroundIt) {
  for (const DegenerateEye& c : degenerateEyes) {
    SCOPED_TRACE(c.what);
    const ProcessResult r = visible(roomWorld, c.eye, true);
    ASSERT_EQ(r.status, 0) << r.err;
    const json out = json::parse(r.out);
    EXPECT_EQ(out["triangles_at_eye"].get<std::vector<int>>(), c.triangles);
    EXPECT_EQ(out["triangle"], c.triangles.front());
    EXPECT_EQ(out["pieces"].size(), 8u);
    EXPECT_NEAR(double(out["area"]), 40.0 * 40.0, 1e-9);
  }
}

TEST(ToolVisible, AnEyeInNoTriangleIsOneClearLine) {
  for (const Vec2D eye : {Vec2D(0, 0), Vec2D(-3e38f, 3e38f)}) {
    for (const bool asJson : {false, true}) {
      const ProcessResult r = visible(roomWorld, eye, asJson);
      EXPECT_EQ(r.status, 1);
      EXPECT_EQ(r.out, "");
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
      EXPECT_NE(r.err.find("is in no triangle, so it sees nothing"), std::string::npos) << r.err;
    }
  }
}

TEST(ToolVisible, TextSaysWhatTheEyeSeesPieceByPiece) {
  const ProcessResult r = visible(roomWorld, Vec2D(20, 50), false);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find(": from (20, 50) the eye sees 8 triangles in 8 pieces, area 1600\n"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("\n  the eye is on the edge or corner of triangles 0, 1\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\n  triangle 0: (10, 40) (30, 60) (30, 40); area 200\n"), std::string::npos) << r.out;
  const ProcessResult missing = runProcess({TOOL_BINARY, "visible", "-"}, ".", {}, roomWorld);
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("give --eye X,Y"), std::string::npos) << missing.err;
}

} // namespace
