/*
 * Rebuilds the sweep's tree from call depths alone: a call's parent is the latest earlier call one
 * level up, so depths 0, 1, 2, 1 give parents -1, 0, 1, 0.
 */
#include "explorer/record/call_tree.h"

std::vector<int> callParents(const FrameRecord& record) {
  std::vector<int> parents(record.calls.size(), -1);
  std::vector<int> lastAtDepth; // the latest call at each depth so far
  for (size_t k = 0; k < record.calls.size(); k++) {
    const int depth = record.calls[k].depth;
    if (depth > 0 && depth - 1 < static_cast<int>(lastAtDepth.size()))
      parents[k] = lastAtDepth[static_cast<size_t>(depth - 1)];
    if (depth >= static_cast<int>(lastAtDepth.size())) lastAtDepth.resize(static_cast<size_t>(depth) + 1, -1);
    lastAtDepth[static_cast<size_t>(depth)] = static_cast<int>(k);
  }
  return parents;
}
