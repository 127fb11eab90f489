// A world cut down to the least that still shows a miss of the sweep: for
// a bug report, a test, or a picture of what goes wrong.
#pragma once

#include <string>

#include "world/world.h"

struct ShrinkResult {
  bool found = false; // false: the sweep misses nothing at the eye; nothing was cut
  std::string world;  // the shrunk world's file
  Vec2D eye;          // the eye the miss is kept for: the one given, or one the search moved to
  int missed = -1;    // a triangle of the shrunk world the sweep misses
  int trianglesBefore = 0, trianglesAfter = 0;
  int verticesBefore = 0, verticesAfter = 0;
};

// Starting from the world in the tables (linked) and an eye where the
// chosen sweep (view/sweep_choice.h) misses a truly visible triangle, cuts
// the world down while a miss remains, by the exact truth:
// - every triangle the eye does not see at once, then triangles one at a
//   time (the edges they shared become walls), and vertices merged, each
//   into each other, until none of that can go;
// - then a vertex moved a little (or halfway to another), or the eye moved
//   to one of the places near it or on the way to a triangle's centre,
//   whenever cutting down again then leaves a smaller world, until none
//   does or four triangles are left;
// - last, the eye to the nearest half unit and each vertex to whole
//   numbers, where the miss stays.
// Of a sound world every world kept is sound, with no two vertices at one
// place: one check says nothing against but where it lies (the start
// position and the keys' positions). A frame of more than a few thousand
// columns (a wall seen end-on) is passed over. Each step is kept only if
// the sweep still misses, so the same input always gives the same world.
// On the gallery's worlds and on generated mazes it ends at four or five
// triangles, within a tenth of a second or so. Leaves the shrunk world in
// the tables. Precondition: the screen is open.
ShrinkResult shrinkToMiss(Vec2D eye);
