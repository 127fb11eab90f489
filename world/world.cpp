#include "world/world.h"

Vec2D v[vertexNo];
int t[triangleNo][3];
int n[triangleNo][3];
int w[triangleNo][3];
int vCount;
int tCount;
Vec2D eye;
Vec2D currentVec;

int left(Vec2D testVec, Vec2D a, Vec2D b) {
  // Each difference and the cross product are stored as floats, so the
  // answer is the same on every machine.
  const Vec2D d1(testVec.x - a.x, testVec.y - a.y);
  const Vec2D d2(b.x - a.x, b.y - a.y);
  const float dot = d1.x * d2.y - d1.y * d2.x;
  return dot > 0 ? 1 : 0;
}

Vec2D edgeStart(Edge e) { return v[t[e.tIdx][e.eIdx]]; }

Vec2D edgeEnd(Edge e) { return v[t[e.tIdx][(e.eIdx + 1) % 3]]; }
