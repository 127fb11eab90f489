// The explorer's findings are check's: one list, in the tool's words, for
// the file as it was read and, after an edit, for the file Save writes.
#include <gtest/gtest.h>

#include <sstream>

#include "explorer/editing/editor.h"
#include "explorer/session/panel.h"
#include "explorer/session/session.h"
#include "tests/support/explorer_events.h"
#include "tests/support/process.h"
#include "view/draw.h"
#include "world/text/reader.h"
#include "world/topology.h"

namespace {

// Two vertices on its first line; the diagonal open in one triangle and a
// wall in the other; a vertex too small for a float that no triangle uses;
// and key positions on the diagonal. Linking loses the first three.
const std::string smallWorld = "10,40 50,40\n50,80\n10,80\n1e-50,70\n-1,-1\n"
                               "0,2,1,0,1,1\n0,3,2,1,1,1\n-1,-1,-1,-1,-1,-1\n";

// What trimaze-tool check prints of the file, its summary left out.
std::vector<std::string> checkSays(const TempDir& dir, const std::string& name) {
  const ProcessResult r = runProcess({TOOL_BINARY, "check", name}, dir.path());
  EXPECT_EQ(r.status, 0) << r.err;
  std::vector<std::string> lines;
  std::istringstream out(r.out);
  for (std::string line; std::getline(out, line);)
    if (line.find(": warning: ") != std::string::npos) lines.push_back(line);
  return lines;
}

TEST(ExplorerFindings, AreChecksOwnLinesForTheFileAsReadAndAsSaved) {
  TempDir dir;
  dir.write("small.txt", smallWorld);
  const std::vector<std::string> tool = checkSays(dir, "small.txt");
  ASSERT_GE(tool.size(), 4u) << "several warnings";

  // The window and the page read the file with its lines, link it and are
  // told the findings once the first frame is up.
  WorldLines lines{};
  ASSERT_TRUE(readWorldText(smallWorld, &lines).ok);
  computeNeighbors();
  correctWalls();
  graphicsMode();
  Explorer e = startExplorer("small.txt", Vec2D(20, 70), &lines);
  setFindings(e, checkHeldWorld(e.worldName, e.edit));
  EXPECT_EQ(e.findings.lines, tool);
  // The window's status lists the first of them, in the same words.
  const std::vector<std::string> status = statusLines(e);
  for (size_t k = 0; k < 3; k++)
    EXPECT_NE(std::find(status.begin(), status.end(), "check: " + tool[k]), status.end()) << tool[k];
  EXPECT_NE(std::find(status.begin(), status.end(),
                      "check: and " + std::to_string(tool.size() - 3) +
                          " more (press on a marked triangle for its own, or run trimaze-tool check)"),
            status.end());
  EXPECT_EQ(linkedWorldText().find("1e-50"), std::string::npos) << "checking left the tables as they were";

  // After an edit (the diagonal clicked into an opening), what Save writes.
  handleEvent(e, keyEvent('v'));
  const int x = 30 * sc, y = 60 * sc; // on the diagonal
  handleEvent(e, pointerEvent(ExplorerEvent::Kind::press, x, y));
  handleEvent(e, pointerEvent(ExplorerEvent::Kind::release, x, y));
  ASSERT_EQ(e.edit.worldVersion, 1u) << e.edit.said;
  setFindings(e, checkHeldWorld(e.worldName, e.edit));
  dir.write("small.txt", linkedWorldText());
  EXPECT_EQ(e.findings.lines, checkSays(dir, "small.txt"));
  EXPECT_NE(e.findings.lines, tool) << "the saved file has lost what linking loses";
}

} // namespace
