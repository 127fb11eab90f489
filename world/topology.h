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
int isWall(Edge e);

// Precondition: e has a neighbour. Its edge from its far vertex to the
// second vertex of e.
Edge getNewLeftEdge(Edge e);

// Precondition: e has a neighbour. Its edge from the first vertex of e to
// its far vertex.
Edge getNewRightEdge(Edge e);

// The centroid of triangle idx.
Vec2D centerOfGravity(int idx);
