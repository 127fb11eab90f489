/*
 * Edits the world directly in its global tables and copies them out whole, as snapshots or as
 * text. Moving a vertex or toggling a wall writes v or w, then rebuilds the neighbours before the
 * walls are corrected. Undo and redo put a stored copy back through the same two steps. The edits
 * do not touch the history themselves, so the caller records the new state after each one.
 */
#include "explorer/editing/editor.h"

#include <algorithm>
#include <cmath>

#include "explorer/editing/edit_state.h"
#include "world/text/float_text.h"
#include "world/topology.h"

namespace {

WorldSnapshot snapshot() {
  WorldSnapshot s;
  s.vertices.assign(v, v + vCount);
  for (int i = 0; i < tCount; i++)
    for (int k = 0; k < 3; k++) s.corners.push_back(t[i][k]), s.walls.push_back(w[i][k]);
  return s;
}

// The neighbour table is not in a snapshot, so it is rebuilt once the corners are back.
void restore(const WorldSnapshot& s) {
  vCount = static_cast<int>(s.vertices.size());
  std::copy(s.vertices.begin(), s.vertices.end(), v);
  tCount = static_cast<int>(s.walls.size() / 3);
  for (int i = 0; i < tCount; i++)
    for (int k = 0; k < 3; k++)
      t[i][k] = s.corners[static_cast<std::size_t>(i) * 3 + k], w[i][k] = s.walls[static_cast<std::size_t>(i) * 3 + k];
  computeNeighbors();
  correctWalls();
}

// How far p lies from the segment a-b, rounded.
double distanceToSegment(Vec2D p, Vec2D a, Vec2D b) {
  const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
  const double length2 = dx * dx + dy * dy;
  double along = length2 > 0 ? ((double(p.x) - a.x) * dx + (double(p.y) - a.y) * dy) / length2 : 0;
  along = along < 0 ? 0 : along > 1 ? 1 : along;
  return std::hypot(double(p.x) - (a.x + along * dx), double(p.y) - (a.y + along * dy));
}

} // namespace

void beginHistory(EditHistory& history) {
  history.states = {snapshot()};
  history.at = 0;
}

void recordEdit(EditHistory& history) {
  // With 5 states and at = 2 this keeps 0 to 2, and the new state becomes 3. beginHistory must
  // have run, or the resize would put an empty world at index 0.
  history.states.resize(history.at + 1);
  history.states.push_back(snapshot());
  history.at++;
}

bool undoEdit(EditHistory& history) {
  if (history.at == 0) return false;
  restore(history.states[--history.at]);
  return true;
}

bool redoEdit(EditHistory& history) {
  if (history.at + 1 >= history.states.size()) return false;
  restore(history.states[++history.at]);
  return true;
}

int vertexNear(Vec2D p, float reach) {
  int nearest = -1;
  double best = reach;
  for (int k = 0; k < vCount; k++) {
    const double d = std::hypot(double(v[k].x) - p.x, double(v[k].y) - p.y);
    if (d <= best) best = d, nearest = k;
  }
  return nearest;
}

bool edgeNear(Vec2D p, float reach, Edge& found) {
  double best = reach;
  bool any = false;
  for (int i = 0; i < tCount; i++)
    for (int k = 0; k < 3; k++) {
      const double d = distanceToSegment(p, edgeStart(Edge(i, k)), edgeEnd(Edge(i, k)));
      // On a tie the later edge wins; found is left untouched when nothing is within reach.
      if (d <= best) best = d, found = Edge(i, k), any = true;
    }
  return any;
}

double distanceToTriangle(int i, Vec2D p) {
  int sides = 0;
  double nearest = 1e300;
  for (int k = 0; k < 3; k++) {
    const Vec2D a = v[t[i][k]], b = v[t[i][(k + 1) % 3]];
    const double cross = (double(b.x) - a.x) * (double(p.y) - a.y) - (double(b.y) - a.y) * (double(p.x) - a.x);
    // A point on a side gives a cross of 0, counted as -1. Where the other two are positive the
    // sum is 1, so the distance to that side decides.
    sides += cross > 0 ? 1 : -1;
    nearest = std::min(nearest, distanceToSegment(p, a, b));
  }
  return sides == 3 || sides == -3 ? 0 : nearest;
}

void moveVertex(int k, Vec2D to) {
  v[k] = to;
  computeNeighbors();
  correctWalls(); // the mesh may have become unsound, which sets the sweep's budget
}

void toggleWall(Edge e) {
  const int flag = w[e.tIdx][e.eIdx] ? 0 : 1;
  w[e.tIdx][e.eIdx] = flag;
  // A shared edge has a flag in both triangles, so the neighbour's copy is set too, or the two
  // sides would disagree.
  const int other = n[e.tIdx][e.eIdx];
  if (other >= 0) {
    const int shared = commonEdge(other, e.tIdx);
    if (shared >= 0) w[other][shared] = flag;
  }
  computeNeighbors();
  correctWalls(); // an edge of one triangle stays a wall
}

// A triangle on vertices 0, 1, 2 with a wall on its first edge only becomes "0,1,2,1,0,0".
std::string linkedWorldText() {
  std::string text;
  for (int k = 0; k < vCount; k++) text += floatText(v[k].x) + "," + floatText(v[k].y) + "\n";
  text += "-1,-1\n";
  for (int i = 0; i < tCount; i++) {
    for (int k = 0; k < 3; k++) text += std::to_string(t[i][k]) + ",";
    text += std::to_string(w[i][0] ? 1 : 0) + "," + std::to_string(w[i][1] ? 1 : 0) + "," +
            std::to_string(w[i][2] ? 1 : 0) + "\n";
  }
  return text + "-1,-1,-1,-1,-1,-1\n";
}

void setEditing(EditState& edit, bool on) {
  edit.on = on;
  edit.grabbed = -1, edit.onEdge = false, edit.tool = EditTool::move;
}
