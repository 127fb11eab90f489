// One frame's sweep as data: every call in the order it was made, with the
// sweep point it started from and the columns it drew, so that the frame can
// be taken apart call by call and set against the truth.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "view/sweep.h"
#include "view/sweep_choice.h"
#include "visibility/compare.h"

struct SweepCall {
  Edge front;
  Vec2D clip;       // the right bound of the call's wedge
  Vec2D sweepPoint; // where the sweep point stood when the call began: its left bound
  int depth;
  SweepCase how;
  std::vector<Vec2D> columns; // wall calls only
};

struct FrameRecord {
  Vec2D eye;
  int triangle = -1; // the program's triangle for the eye, -1 for none
  std::vector<SweepCall> calls;
  int guards = 0; // times a guard cut the sweep short
};

// Puts the eye at eyeAt and draws the frame as the program does (nothing is
// drawn while the canvas is muted), recording the sweep. Precondition: the
// world is linked and the screen is open.
// The chosen sweep (view/sweep_choice.h) runs; recordSweepWith runs kind,
// and leaves the choice as it was.
FrameRecord recordSweep(Vec2D eyeAt);
FrameRecord recordSweepWith(SweepKind kind, Vec2D eyeAt);

// Where two records of one eye differ: the triangles only one of them
// fills, and the columns only one of them draws (by position).
struct SweepDifference {
  std::vector<int> onlyFirstFills, onlySecondFills;
  std::vector<Vec2D> onlyFirstColumns, onlySecondColumns;
  bool none() const;
};
SweepDifference differenceOf(const FrameRecord& first, const FrameRecord& second);

// The triangles the sweep filled, in call order, and every column drawn.
std::vector<int> filledTriangles(const FrameRecord& record);
std::vector<SweptColumn> sweptColumns(const FrameRecord& record);

// The frame as it stood after its first `calls` calls: the map, the eye's
// triangle, what those calls filled, outlined and sampled, and the eye on
// top. With every call, the program's own frame, pixel for pixel.
void drawPartialFrame(const FrameRecord& record, int calls);

// The canvas after steps from, from + every, ... up to `to`, and after `to`
// itself, each handed to take as soon as it is drawn: the frames of an
// animation of the steps, none kept. Stops when take returns false.
// Precondition: 0 <= from <= to <= the record's calls, every >= 1.
void drawStepFrames(const FrameRecord& record, int from, int to, int every,
                    const std::function<bool(const std::uint8_t* canvas)>& take);
