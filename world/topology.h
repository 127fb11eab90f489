// How the independently listed triangles fit together: neighbours across
// edges, one wall flag per shared edge, and steps across open edges.
#pragma once

#include "world/world.h"

// 1 if {v1, v2} and {u1, u2} are the same unordered pair of vertex indices.
int sameEdge(int v1, int v2, int u1, int u2);

// The first edge number of triangle a that triangle b also has, or -1.
int commonEdge(int a, int b);

// Fills n for triangles 0 .. tCount - 1; on an edge shared by several
// triangles the highest-numbered other one wins.
void computeNeighbors();

// Makes both sides of every shared edge carry the lower-numbered triangle's
// flag and turns every edge without a neighbour into a wall. Needs n.
void correctWalls();

// The stored wall flag of e, unchanged.
inline int isWall(Edge e) { return w[e.tIdx][e.eIdx]; }

// Precondition: e has a neighbour. The shared edge's number inside the
// triangle on the other side of e.
inline int edgeInNeighbor(Edge e) { return commonEdge(n[e.tIdx][e.eIdx], e.tIdx); }

// Precondition: e has a neighbour. Its edge from its far vertex to the
// second vertex of e.
inline Edge getNewLeftEdge(Edge e) { return Edge(n[e.tIdx][e.eIdx], (edgeInNeighbor(e) + 2) % 3); }

// Precondition: e has a neighbour. Its edge from the first vertex of e to
// its far vertex.
inline Edge getNewRightEdge(Edge e) { return Edge(n[e.tIdx][e.eIdx], (edgeInNeighbor(e) + 1) % 3); }

// The centroid of triangle idx.
Vec2D centerOfGravity(int idx);
