/*
 * Gives the world's shared tables their storage.
 */
#include "world/world.h"

Vec2D v[vertexNo];
int t[triangleNo][3];
// Meaningless until computeNeighbors runs: the initial 0 names triangle 0.
int n[triangleNo][3];
int w[triangleNo][3];
int vCount;
int tCount;
Vec2D eye;
Vec2D currentVec;
