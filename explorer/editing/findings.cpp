#include "explorer/editing/findings.h"

#include <map>

#include "explorer/editing/editor.h"
#include "meshes/mesh_check.h"
#include "world/text/reader.h"

namespace {

// Check's findings on the world just read with lines, which it links.
WorldFindings findingsOf(const std::string& name, const WorldLines& lines) {
  WorldFindings found;
  std::map<int, int> triangleOnLine;
  for (int i = 0; i < tCount; i++) triangleOnLine[lines.triangle[i]] = i;
  std::map<int, std::string> about;
  const std::vector<Finding> findings = checkMesh(lines);
  found.lines = findingLines(name, findings, false);
  for (const Finding& f : findings) {
    const auto on = triangleOnLine.find(f.line);
    if (f.line && on != triangleOnLine.end()) about[on->second] += (about[on->second].empty() ? "" : "; ") + f.text;
  }
  for (const auto& [triangle, text] : about) found.triangles.push_back(triangle), found.aboutEach.push_back(text);
  return found;
}

} // namespace

WorldFindings checkHeldWorld(const std::string& name, const EditState& edit) {
  if (edit.worldVersion == 0 && edit.fileRead) {
    // The tables hold the file linked: with its own flags back they are
    // the file just read, and checking links them again as they were.
    for (int i = 0; i < tCount; i++)
      for (int k = 0; k < 3; k++) w[i][k] = edit.asRead.wall[i][k];
    return findingsOf(name, edit.asRead);
  }
  WorldLines lines{};
  if (!readWorldText(linkedWorldText(), &lines).ok) return {{name + ": the world no longer reads back"}, {}, {}};
  return findingsOf(name, lines);
}

void markFindings(FindingMarks& marks, WorldFindings found) {
  marks.lines = std::move(found.lines);
  marks.triangles = std::move(found.triangles);
  marks.why = std::move(found.aboutEach);
  marks.pointed.clear();
}

void notePointed(FindingMarks& marks, Vec2D at) {
  marks.pointed.clear();
  for (size_t k = 0; k < marks.triangles.size(); k++)
    if (marks.triangles[k] < tCount && distanceToTriangle(marks.triangles[k], at) == 0)
      marks.pointed = "triangle " + std::to_string(marks.triangles[k]) + ": " + marks.why[k];
}
