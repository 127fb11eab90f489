// "Which call did this?": for a pixel of the map or the panorama, the calls
// that drew what is there, in plain words, and what to mark in every view.
// - a column's circle, or a column of the panorama: the wall call that
//   sampled it, which of its samples it is, its angle and distance;
// - a pixel of a triangle or of its outline: every call that filled it (or
//   the triangle beside it, for an outline), in order, the last current;
// - with the truth shown, a triangle the eye sees but no call filled: the
//   call where the chain toward it broke, and why.
#pragma once

#include <string>
#include <vector>

struct Explorer;

struct Provenance {
  std::string said;           // plain words; "" when nothing is there
  std::vector<int> calls;     // the calls that made it, in call order
  std::vector<int> triangles; // to mark on the map
  std::vector<int> columns;   // to mark on the map and the panorama (indexes into the explorer's columns)
  int current = -1;           // the call the steps go to: the last of calls, or the one that broke the chain
};

// (x, y) is a pixel of the picture: the map (0 .. 639, 0 .. 479) or the
// panorama under it.
Provenance provenanceAt(const Explorer& explorer, int x, int y);
