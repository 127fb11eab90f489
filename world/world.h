// The maze: fixed-capacity global tables, the shared records and the
// orientation test that point location and the sweep both rely on.
#pragma once

// Truth values are plain integers; any nonzero value counts as true.
constexpr int FALSE = 0;
constexpr int TRUE = 1;

constexpr int vertexNo = 100;   // vertex slots
constexpr int triangleNo = 200; // triangle slots

// A point or vector in world units.
struct Vec2D {
  float x;
  float y;
  Vec2D() : x(0), y(0) {}
  Vec2D(float aX, float aY) : x(aX), y(aY) {}
};

// One edge of one triangle: edge k runs from vertex k to vertex (k + 1) mod 3.
struct Edge {
  int tIdx;
  int eIdx;
  Edge() : tIdx(0), eIdx(0) {}
  Edge(int atIdx, int aeIdx) : tIdx(atIdx), eIdx(aeIdx) {}
};

extern Vec2D v[vertexNo];    // vertex positions
extern int t[triangleNo][3]; // vertex indices of each triangle, in file order
extern int n[triangleNo][3]; // neighbour across each edge, or -1
extern int w[triangleNo][3]; // wall flag of each edge: nonzero = wall
extern int vCount;           // vertices read
extern int tCount;           // triangles read
extern Vec2D eye;            // the viewer
extern Vec2D currentVec;     // the sweep point

// 1 if testVec lies strictly left of the walk from a to b (as seen on the
// screen, y down); points on the line give 0. Every intermediate is a float,
// so the answer is the same on every machine. Defined here because the
// sweep asks it once for every sample it takes: inlined, it costs a few
// instructions rather than a call.
inline int left(Vec2D testVec, Vec2D a, Vec2D b) {
  const Vec2D d1(testVec.x - a.x, testVec.y - a.y);
  const Vec2D d2(b.x - a.x, b.y - a.y);
  const float dot = d1.x * d2.y - d1.y * d2.x;
  return dot > 0 ? 1 : 0;
}

// left(testVec, a, b) given d2 = b - a: the same floats, so the same
// answer, for a loop that tests many points against one line and works
// b - a out once.
inline int leftOfRay(Vec2D testVec, Vec2D a, Vec2D d2) {
  const Vec2D d1(testVec.x - a.x, testVec.y - a.y);
  const float dot = d1.x * d2.y - d1.y * d2.x;
  return dot > 0 ? 1 : 0;
}

// The first and second vertex of edge e.
inline Vec2D edgeStart(Edge e) { return v[t[e.tIdx][e.eIdx]]; }
inline Vec2D edgeEnd(Edge e) { return v[t[e.tIdx][(e.eIdx + 1) % 3]]; }
