// "Which call" against the recorded calls: a missed triangle is followed
// along the path the eye sees it by, to the call where the sweep leaves it;
// a hidden one is said hidden, with the wall in front; and the window, the
// page (the same session code) and trimaze-tool explain say the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "explorer/record/call_tree.h"
#include "explorer/record/provenance.h"
#include "explorer/session/session.h"
#include "meshes/stress_worlds.h"
#include "tests/support/explorer_events.h"
#include "tests/support/process.h"
#include "tests/support/worlds.h"
#include "view/draw.h"
#include "visibility/visible_parts.h"
#include "world/topology.h"

namespace {

using nlohmann::json;

std::string demo() { return readFile(std::string(WORLDS_DIR) + "/demo/world.txt"); }

SweptFrame frameAt(const std::string& world, Vec2D at) {
  loadWorld(world);
  graphicsMode();
  return sweepFrame(SweepView::designed, at);
}

bool filled(const FrameRecord& r, int triangle) {
  return std::any_of(r.calls.begin(), r.calls.end(), [&](const SweepCall& c) { return c.front.tIdx == triangle; });
}

bool sameEdge(Edge a, Edge b) { return a.tIdx == b.tIdx && a.eIdx == b.eIdx; }

// From the demo's eye at (11, 57) the designed sweep misses 44 and 45 on one
// path, which it leaves at call 47 (counted from 1, as the explorer counts);
// a first call turning from a neighbour of 44, call 50, is on no path the eye
// sees it by. 127 is seen through under a third of a degree.
TEST(WhichCall, NamesTheCallWhereTheSweepLeavesTheVisiblePath) {
  const SweptFrame f = frameAt(demo(), Vec2D(11, 57));
  const struct {
    int triangle, brokeAt; // the call as the explorer numbers it
    std::vector<int> alsoMissed;
  } cases[] = {{44, 47, {45}}, {45, 47, {}}, {124, 8, {}}, {127, 8, {124}}};
  for (const auto& c : cases) {
    SCOPED_TRACE("triangle " + std::to_string(c.triangle));
    const TriangleTruth told = triangleTruth(f, c.triangle);
    EXPECT_TRUE(told.seen);
    EXPECT_TRUE(told.filledBy.empty());
    EXPECT_EQ(told.brokeAt + 1, c.brokeAt);
    EXPECT_NE(told.said.find("call " + std::to_string(c.brokeAt) + ", looking from triangle"), std::string::npos)
        << told.said;
    EXPECT_EQ(told.said.find("no width"), std::string::npos) << told.said;
    for (const int m : c.alsoMissed)
      EXPECT_NE(told.said.find(std::to_string(m) + " is missed too"), std::string::npos) << told.said;
    // The recorded call turned away from the path: right or left, and the
    // edge it skipped is the path's next.
    const FollowedPath p = followPath(f.record, f.truth, c.triangle);
    ASSERT_FALSE(p.calls.empty());
    const SweepCall& call = f.record.calls[static_cast<size_t>(p.calls.back())];
    ASSERT_TRUE(call.how == SweepCase::right || call.how == SweepCase::left);
    const Edge skipped = call.how == SweepCase::right ? getNewLeftEdge(call.front) : getNewRightEdge(call.front);
    EXPECT_TRUE(sameEdge(skipped, p.path.exits[p.calls.size()]));
  }
  EXPECT_LT(visibleDegrees(f.truth, 127), 0.5) << "a sliver";
  const std::string provenance = triangleProvenance(f, {44}, true).said;
  EXPECT_EQ(provenance.find("call 50"), std::string::npos) << provenance;
}

// At every eye of a lattice, for every missed triangle: the calls named
// follow the path call by call, each the child of the one before; every
// triangle before the break is filled; the break names the call that
// turned away from the path's next edge; and no seen triangle is said to
// have had no width.
TEST(WhichCall, TheBreakIsWhereTheRecordedCallsLeaveThePath) {
  const struct {
    const char* name;
    std::string world;
  } worlds[] = {
      {"the demo", demo()}, {"the capacity maze", capacityMaze()}, {"a comb", combWorld(24, Vec2D(2, 10), 5, 60)}};
  for (const auto& w : worlds) {
    SCOPED_TRACE(w.name);
    loadWorld(w.world);
    graphicsMode();
    int misses = 0;
    for (const Vec2D at : latticeEyes(16)) {
      const SweptFrame f = sweepFrame(SweepView::designed, at);
      if (f.record.triangle < 0) continue;
      const std::vector<int> parents = callParents(f.record);
      for (const int m : f.comparison.missed) {
        SCOPED_TRACE("eye (" + std::to_string(at.x) + ", " + std::to_string(at.y) + "), triangle " + std::to_string(m));
        const FollowedPath p = followPath(f.record, f.truth, m);
        ASSERT_FALSE(p.path.triangles.empty());
        ASSERT_FALSE(p.calls.empty()) << "every miss here breaks at a call";
        ASSERT_LT(p.calls.size(), p.path.exits.size()) << "no guard fires on these worlds";
        for (size_t k = 0; k < p.calls.size(); k++) {
          EXPECT_TRUE(sameEdge(f.record.calls[static_cast<size_t>(p.calls[k])].front, p.path.exits[k]));
          EXPECT_EQ(parents[static_cast<size_t>(p.calls[k])], k == 0 ? -1 : p.calls[k - 1]);
        }
        for (size_t k = 0; k <= p.calls.size(); k++) EXPECT_TRUE(filled(f.record, p.path.triangles[k]));
        const TriangleTruth told = triangleTruth(f, m);
        EXPECT_EQ(told.brokeAt, p.calls.back());
        EXPECT_EQ(told.said.find("no width"), std::string::npos);
        EXPECT_NE(std::find_if(f.losing.begin(), f.losing.end(),
                               [&](const LosingCall& l) { return l.missed == m && l.call == told.brokeAt; }),
                  f.losing.end())
            << "the timeline marks the same call";
        misses++;
      }
    }
    EXPECT_GT(misses, 10);
  }
}

// A triangle the eye cannot see is hidden, behind a wall the segment from
// the eye to it crosses.
TEST(WhichCall, SaysAHiddenTriangleIsHiddenAndNamesTheWall) {
  const SweptFrame f = frameAt(demo(), Vec2D(11, 57));
  const TriangleTruth told = triangleTruth(f, 38);
  EXPECT_FALSE(told.seen);
  EXPECT_EQ(told.brokeAt, -1);
  EXPECT_EQ(told.hiddenBy, (std::array<int, 2>{40, 29}));
  EXPECT_NE(told.said.find("hidden behind the wall from vertex 40 (90.5, 40) to vertex 29 (90.5, 28)"),
            std::string::npos)
      << told.said;
  EXPECT_EQ(triangleProvenance(f, {38}, true).said, "Triangle 38: no call reached it." + told.said);
  // The wall is one, and the segment to the triangle's centre crosses it.
  const Vec2D a = v[40], b = v[29], c = centerOfGravity(38), e(11, 57);
  const auto orient = [](Vec2D p, Vec2D q, Vec2D r) {
    return (double(q.x) - p.x) * (double(r.y) - p.y) - (double(q.y) - p.y) * (double(r.x) - p.x);
  };
  EXPECT_LT(orient(e, c, a) * orient(e, c, b), 0);
  EXPECT_LT(orient(a, b, e) * orient(a, b, c), 0);
}

// The window's answer to a press (and the page's: the same session code)
// is explain's, word for word, and explain's JSON holds the same findings.
TEST(WhichCall, TheExplorerAndExplainGiveOneAnswer) {
  TempDir dir;
  dir.write("demo.txt", demo());
  loadWorld(demo());
  graphicsMode();
  Explorer e = startExplorer("demo.txt", Vec2D(11, 57));
  handleEvent(e, keyEvent('t'));
  handleEvent(e, keyEvent('p'));
  const struct {
    int triangle;
    json filledBy, brokeAt, hiddenBy;
  } cases[] = {
      {44, json::array(), 47, nullptr}, {65, {47, 82}, nullptr, nullptr}, {38, json::array(), nullptr, {40, 29}}};
  for (const auto& c : cases) {
    SCOPED_TRACE("triangle " + std::to_string(c.triangle));
    const Vec2D centre = centerOfGravity(c.triangle);
    const int x = static_cast<int>(centre.x * sc), y = static_cast<int>(centre.y * sc);
    handleEvent(e, pointerEvent(ExplorerEvent::Kind::press, x, y));
    handleEvent(e, pointerEvent(ExplorerEvent::Kind::release, x, y));
    ASSERT_EQ(e.asked.triangles, std::vector<int>{c.triangle});
    const std::vector<std::string> args{
        TOOL_BINARY, "explain", "demo.txt", "--eye", "11,57", "--triangle", std::to_string(c.triangle)};
    std::vector<std::string> withJson = args;
    withJson.push_back("--json");
    const ProcessResult text = runProcess(args, dir.path()), data = runProcess(withJson, dir.path());
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out, e.asked.said + "\n");
    ASSERT_EQ(data.status, 0) << data.err;
    const json got = json::parse(data.out);
    EXPECT_EQ(got["format"], "trimaze-explain 1");
    EXPECT_EQ(got["triangle"], c.triangle);
    EXPECT_EQ(got["seen"], c.hiddenBy.is_null());
    EXPECT_EQ(got["filled_by"], c.filledBy);
    EXPECT_EQ(got["broke_at"], c.brokeAt);
    EXPECT_EQ(got["hidden_by"], c.hiddenBy);
    EXPECT_EQ(got["why"], e.asked.said);
  }
}

TEST(WhichCall, ExplainRefusesWhatItCannotAnswer) {
  TempDir dir;
  dir.write("demo.txt", demo());
  dir.write("bad.txt", "1,2\n");
  const struct {
    std::vector<std::string> args;
    int status;
    const char* says;
  } cases[] = {
      {{"demo.txt", "--triangle", "3"}, 2, "give --eye X,Y"},
      {{"demo.txt", "--eye", "11,57"}, 2, "give --triangle N"},
      {{"demo.txt", "--eye", "11,57", "--triangle", "140"}, 2, "from 0 to 139, not 140"},
      {{"demo.txt", "--eye", "11,57", "--triangle", "x"}, 2, "--triangle takes a whole number"},
      {{"demo.txt", "--eye", "11", "--triangle", "3"}, 2, "--eye takes a point"},
      {{"bad.txt", "--eye", "11,57", "--triangle", "0"}, 1, "bad.txt"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> argv{TOOL_BINARY, "explain"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const ProcessResult r = runProcess(argv, dir.path());
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), c.status == 2 ? 2 : 1) << "one clear line: " << r.err;
  }
}

} // namespace
