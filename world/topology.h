// How the independently listed triangles fit together: neighbours across
// edges, one wall flag per shared edge, and steps across open edges.
#pragma once

#include "world/world.h"

// 1 if {v1, v2} and {u1, u2} are the same unordered pair of vertex indices.
int sameEdge(int v1, int v2, int u1, int u2);

// The first edge number of triangle a that triangle b also has, or -1.
int commonEdge(int a, int b);

// The triangles round each edge, as the tables held them when it was made:
// each edge listed once under the lower of its vertices, in a single pass,
// so that finding the triangles on an edge costs the few edges at one
// vertex rather than a search of every triangle. A few kilobytes, held
// where it is made.
class EdgeTriangles {
public:
  EdgeTriangles(); // indexes triangles 0 .. tCount - 1

  // Calls visit(k) once for each triangle k other than self that has an
  // edge between vertices a and b (either way round), the highest-numbered
  // first, until visit returns false.
  template <typename Visit> void forEachOther(int self, int a, int b, Visit visit) const {
    const int lower = a < b ? a : b, higher = a < b ? b : a;
    int last = -1;
    for (int at = head[lower]; at >= 0; at = next[at]) {
      const int k = at / 3; // entries are numbered 3 * triangle + edge, listed from the last
      if (upper[at] != higher || k == self || k == last) continue;
      last = k; // one triangle's entries for an edge lie next to each other
      if (!visit(k)) return;
    }
  }

private:
  short head[vertexNo];        // per vertex, the last entry listed under it, or -1
  short next[triangleNo * 3];  // per entry, the one listed before it under the same vertex, or -1
  short upper[triangleNo * 3]; // per entry, the higher vertex of its edge
};

// Fills n for triangles 0 .. tCount - 1; on an edge shared by several
// triangles the highest-numbered other one wins, and a triangle that shares
// two edges with another is its neighbour across the first of them only.
void computeNeighbors();

// Makes both sides of every shared edge carry the lower-numbered triangle's
// flag and turns every edge without a neighbour into a wall. Needs n.
void correctWalls();

// The stored wall flag of e, unchanged.
inline int isWall(Edge e) { return w[e.tIdx][e.eIdx]; }

// Precondition: e has a neighbour. The shared edge's number inside the
// triangle on the other side of e.
inline int edgeInNeighbor(Edge e) { return commonEdge(n[e.tIdx][e.eIdx], e.tIdx); }

// Precondition: e has a neighbour. Its two other edges, the shared one
// found once for both: left from its far vertex to the second vertex of e,
// right from the first vertex of e to its far vertex.
struct EdgesBeyond {
  Edge left, right;
};
inline EdgesBeyond edgesBeyond(Edge e) {
  const int next = n[e.tIdx][e.eIdx], shared = edgeInNeighbor(e);
  return {Edge(next, (shared + 2) % 3), Edge(next, (shared + 1) % 3)};
}

// Precondition: e has a neighbour. Each of those edges alone.
inline Edge getNewLeftEdge(Edge e) { return edgesBeyond(e).left; }
inline Edge getNewRightEdge(Edge e) { return edgesBeyond(e).right; }

// The centroid of triangle idx.
Vec2D centerOfGravity(int idx);
