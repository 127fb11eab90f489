// The sweep as a tree: each call is made by the one before it at one less
// depth (the sweep's first calls, on the eye's own triangle, have none), and
// looks into the triangle beside its parent's. The picture draws it as arcs
// from the triangle each call was entered from to its own.
#pragma once

#include <vector>

#include "explorer/record/sweep_record.h"

// Each call's parent, or -1 for a first call.
std::vector<int> callParents(const FrameRecord& record);
