#include "explorer/editing/findings.h"

#include <map>

#include "explorer/editing/editor.h"
#include "meshes/mesh_check.h"
#include "world/text/reader.h"

WorldFindings checkLinkedWorld() {
  WorldFindings found;
  WorldLines lines{};
  if (!readWorldText(linkedWorldText(), &lines).ok) return {{"the world no longer reads back"}, {}, {}};
  std::map<int, int> triangleOnLine;
  for (int i = 0; i < tCount; i++) triangleOnLine[lines.triangle[i]] = i;
  std::map<int, std::string> about;
  for (const Finding& f : checkMesh(lines)) {
    found.lines.push_back((f.line ? "line " + std::to_string(f.line) + ": " : "") + f.text);
    const auto on = triangleOnLine.find(f.line);
    if (f.line && on != triangleOnLine.end()) about[on->second] += (about[on->second].empty() ? "" : "; ") + f.text;
  }
  for (const auto& [triangle, text] : about) found.triangles.push_back(triangle), found.aboutEach.push_back(text);
  return found;
}

void markFindings(FindingMarks& marks, std::vector<int> triangles, std::vector<std::string> why) {
  marks.triangles = std::move(triangles);
  marks.why = std::move(why);
  marks.pointed.clear();
}

void notePointed(FindingMarks& marks, Vec2D at) {
  marks.pointed.clear();
  for (size_t k = 0; k < marks.triangles.size(); k++)
    if (marks.triangles[k] < tCount && distanceToTriangle(marks.triangles[k], at) == 0)
      marks.pointed = "triangle " + std::to_string(marks.triangles[k]) + ": " + marks.why[k];
}
