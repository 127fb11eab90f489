// A polygon's outline cut into triangles: a fan when it is convex, ear
// clipping when it is not.
#pragma once

#include <array>
#include <vector>

#include "world/world.h"

// Twice the signed area of the triangle a, b, c in doubles: positive when
// the turn from a to b to c is counter-clockwise in x-right, y-up axes.
double turn(Vec2D a, Vec2D b, Vec2D c);

// Twice the signed area of the outline, by the same sign as turn.
double outlineArea(const std::vector<Vec2D>& outline);

// The outline cut into triangles, each three positions in outline, every one
// wound the way the outline is (sign: +1 or -1, the sign of its area).
// Precondition: at least three corners. When every corner turns strictly
// the outline's way and it winds round once, the fan from corner 0; else
// ear clipping, which passes over corners on a straight line. Empty when
// some step finds no ear: the outline crosses or touches itself.
std::vector<std::array<int, 3>> cutIntoTriangles(const std::vector<Vec2D>& outline, double sign);
