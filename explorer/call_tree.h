// The sweep as a tree: each call is made by the one before it at one less
// depth (the sweep's first calls, on the eye's own triangle, have none), and
// looks into the triangle beside its parent's. Drawn on the map as arcs
// from the triangle each call was entered from to its own, like a search
// tree over a navigation mesh.
#pragma once

#include <cstdint>
#include <vector>

#include "explorer/image.h"
#include "explorer/sweep_record.h"

constexpr std::uint32_t treeArcRgb = 0xC0C0FF; // a call's arc, from its parent's triangle
constexpr std::uint32_t changedRgb = 0xFFFFFF; // the pixels the current call changed

// Each call's parent, or -1 for a first call.
std::vector<int> callParents(const FrameRecord& record);

// The arcs of the first `calls` calls, the current one thick.
void drawTreeLayer(Image& image, const FrameRecord& record, int calls);

// Marks over the pixels of the map where before and after differ (two
// canvases, a palette index a pixel): what the current call changed.
void drawChangedPixels(Image& image, const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after);
