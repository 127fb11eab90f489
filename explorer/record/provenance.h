// "Which call did this?": for a column or the triangles at a point of the
// frame, the calls that drew them, in plain words, and what to mark in
// every view.
// - a column: the wall call that sampled it, which of its samples it is,
//   its angle and distance;
// - triangles: every call that filled them, in order, the last current;
// - with the truth, a triangle the eye sees but no call filled: the call
//   where the sweep leaves the path the eye sees it along, and why; a
//   triangle the eye does not see: hidden, and the wall that hides it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "explorer/record/swept_frame.h"

struct Provenance {
  std::string said;           // plain words; "" when nothing is there
  std::vector<int> calls;     // the calls that made it, in call order
  std::vector<int> triangles; // to mark on the map
  std::vector<int> columns;   // to mark on the map and the panorama (indexes into the frame's columns)
  int current = -1;           // the call the steps go to: the last of calls, or the one that broke the chain
};

// Precondition: c indexes the frame's columns.
Provenance columnProvenance(const SweptFrame& frame, int c);

// The triangles at one point (one, or two on the edge between them); with
// withTruth, also what the truth says of each. Precondition: each is a
// triangle of the linked world; none gives an empty answer.
Provenance triangleProvenance(const SweptFrame& frame, const std::vector<int>& triangles, bool withTruth);

// What the record and the truth say of one triangle, as data.
struct TriangleTruth {
  bool seen = false;
  std::vector<int> filledBy;           // the calls that filled it, in call order
  int brokeAt = -1;                    // seen, not filled: the call where the sweep leaves its path, or -1
  std::array<int, 2> hiddenBy{-1, -1}; // not seen: the wall in front of it, as its two vertex indexes, or -1
  std::string said;                    // the truth's part of triangleProvenance's words, "" when it adds none
};

// Precondition: triangle is one of the linked world's.
TriangleTruth triangleTruth(const SweptFrame& frame, int triangle);
