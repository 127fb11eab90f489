// Editing the linked world in place: a vertex moved, an edge made a wall or
// an opening (mesh_edits.h adds and deletes), with undo and redo; and the
// world as a file that reads back to the same tables.
#pragma once

#include <string>
#include <vector>

#include "world/world.h"

struct WorldSnapshot {
  std::vector<Vec2D> vertices;
  std::vector<int> corners; // t, triangle by triangle
  std::vector<int> walls;   // w, likewise
};

// Every state the world has been in, and which one it is in now.
struct EditHistory {
  std::vector<WorldSnapshot> states;
  std::size_t at = 0;
};

// Starts the history at the world as it is now.
void beginHistory(EditHistory& history);
// Adds the world as it is now after the current state, dropping any redo.
void recordEdit(EditHistory& history);
// Back or forward one state; false when there is none.
bool undoEdit(EditHistory& history);
bool redoEdit(EditHistory& history);

// The vertex or the edge within reach of p (world units), or -1 / false.
int vertexNear(Vec2D p, float reach);
bool edgeNear(Vec2D p, float reach, Edge& found);

// How far p lies outside triangle i (0 inside or on it), whichever way it
// is wound: a triangle a check flags may be clockwise, which the program's
// own point location never finds. Precondition: i is a triangle.
double distanceToTriangle(int i, Vec2D p);

// Precondition: k is a vertex, e an edge of the linked world.
void moveVertex(int k, Vec2D to);
void toggleWall(Edge e);

// The world as a file: every coordinate reads back as the same float, and
// the flags are the linked ones, which link to themselves again.
std::string linkedWorldText();
