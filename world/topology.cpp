#include "world/topology.h"

#include "world/soundness.h"

int sameEdge(int v1, int v2, int u1, int u2) { return ((v1 == u1 && v2 == u2) || (v1 == u2 && v2 == u1)) ? 1 : 0; }

int commonEdge(int a, int b) {
  for (int i = 0; i < 3; i++)
    for (int j = 0; j < 3; j++)
      if (sameEdge(t[a][i], t[a][(i + 1) % 3], t[b][j], t[b][(j + 1) % 3])) return i;
  return -1;
}

// Every head is set by the first loop, which cppcheck does not follow.
// cppcheck-suppress uninitMemberVar
EdgeTriangles::EdgeTriangles() {
  for (short& first : head) first = -1;
  for (int i = 0; i < tCount; i++)
    for (int j = 0; j < 3; j++) {
      const int entry = 3 * i + j, a = t[i][j], b = t[i][(j + 1) % 3];
      short& last = head[a < b ? a : b];
      next[entry] = last;
      upper[entry] = static_cast<short>(a < b ? b : a);
      last = static_cast<short>(entry);
    }
}

void computeNeighbors() {
  const EdgeTriangles edges;
  for (int i = 0; i < tCount; i++)
    for (int e = 0; e < 3; e++) {
      n[i][e] = -1;
      // The first triangle, from the highest down, whose first edge in
      // common with i is this one.
      edges.forEachOther(i, t[i][e], t[i][(e + 1) % 3], [&](int j) {
        if (commonEdge(i, j) != e) return true;
        n[i][e] = j;
        return false;
      });
    }
}

void correctWalls() {
  for (int i = 0; i < tCount; i++) {
    for (int j = 0; j < 3; j++) {
      const int neighbor = n[i][j];
      if (neighbor == -1) {
        w[i][j] = 1; // the outer boundary is always closed, whatever the file said
        continue;
      }
      const int thisEdge = commonEdge(i, neighbor);
      const int neighborEdge = commonEdge(neighbor, i);
      w[neighbor][neighborEdge] = w[i][thisEdge];
    }
  }
  // Linking is done: the sweep's budget can be chosen.
  linkedUnsoundness = findUnsoundness(); // and soundAround, in the same pass
  linkedMeshSound = isSound(linkedUnsoundness);
}

Vec2D centerOfGravity(int idx) {
  Vec2D s;
  for (int i = 0; i < 3; i++) {
    s.x += v[t[idx][i]].x;
    s.y += v[t[idx][i]].y;
  }
  s.x /= 3;
  s.y /= 3;
  return s;
}
