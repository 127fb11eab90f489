// What the explorer says of what it shows, in plain words for someone who
// knows what a triangle and a wall are: a sentence on the current call (or
// the frame as a whole), and every figure with a sentence on what it means.
// The window's panel and help and the page's status all say it from here.
#pragma once

#include <string>
#include <vector>

#include "explorer/record/words.h"
#include "explorer/session/explorer.h"

struct Figure {
  std::string name;  // as the status names it: "calls", "missed", ...
  std::string value; // "46"
  std::string explanation;
};

// "Looking through the open edge from (12, 40) to (24, 40) into triangle
// 20, 7 edges deep: the view narrows to 12.3 degrees ..." for the call the
// steps show last, or what the whole frame did.
std::string narration(const Explorer& explorer);

// Every figure the status shows, in order: the eye, its triangle, the
// calls, the columns, the guards (when any cut the sweep short), the truth's
// visible, missed, over-filled, unseen and bare walls, the sweep, the step
// and the speed.
std::vector<Figure> figures(const Explorer& explorer);
