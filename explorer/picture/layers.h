// The layers the explorer draws over the program's frame, in the picture's
// pixels (a world point x lands at x * sc, as on the canvas). Their colours
// are none of the palette's, so a layer never passes for the frame.
#pragma once

#include <cstdint>
#include <vector>

#include "explorer/picture/image.h"
#include "explorer/record/sweep_record.h"
#include "visibility/compare.h"

constexpr std::uint32_t callEdgeRgb = 0x00FF80; // the current call's edge
constexpr std::uint32_t clipRayRgb = 0xFFA040;  // its wedge's right bound, through the clip point
constexpr std::uint32_t sweepRayRgb = 0x40C0FF; // its left bound, through the sweep point
constexpr std::uint32_t truthRgb = 0x30D050;    // what the eye truly sees
constexpr std::uint32_t missedRgb =
    0xFF40C0; // visible, not filled: pink, apart from yellow and green under colour blindness
constexpr std::uint32_t overfilledRgb = 0xFFD000;   // filled, not visible
constexpr std::uint32_t unseenRgb = 0x00E0FF;       // a column where the eye cannot see
constexpr std::uint32_t bareWallRgb = 0x00D090;     // a wall seen with no column: teal, apart from the four above
constexpr std::uint32_t soundOnlyRgb = 0x8060FF;    // both sweeps: what only the sound one draws
constexpr std::uint32_t designedOnlyRgb = 0xC08040; // and what only the designed one draws
constexpr std::uint32_t warningRgb = 0xFF5020;      // a triangle the mesh check finds fault with
constexpr std::uint32_t handleRgb = 0xFFFFFF;       // the editor's vertex handles
constexpr std::uint32_t askedRgb = 0xFFFF80;        // what an answer to "which call?" names
constexpr std::uint32_t treeArcRgb = 0xC0C0FF;      // a call's arc, from its parent's triangle
constexpr std::uint32_t changedRgb = 0xFFFFFF;      // the pixels the current call changed

// The call that step `calls` last made (calls >= 1): its edge thick, and
// the rays from the eye through its sweep point and its clip point.
void drawCallLayer(Image& image, const FrameRecord& record, int calls);

// The true visible region, the missed and the over-filled triangles, the
// part the eye sees of each wall in bare drawn thick, and crosses on the
// columns where the eye cannot see. bare.walls are walls of truth.walls.
void drawTruthLayer(Image& image, const Visibility& truth, const Comparison& comparison,
                    const std::vector<SweptColumn>& columns, const BareWalls& bare);

// Where the sound sweep differs from the designed one shown: the triangles
// only one fills, hatched one way or the other in its colour, and a small
// square on each column only one draws.
void drawDifferenceLayer(Image& image, const SweepDifference& difference);

// The triangles listed (a mesh check's), outlined thick and hatched in the
// warning colour; indexes outside the world are left out.
void drawWarningLayer(Image& image, const std::vector<int>& triangles);

// A square handle on every vertex a triangle uses, for the editor.
void drawHandleLayer(Image& image);

// What an answer names: its triangles outlined thick, a ring round each of
// its columns.
void drawAskedLayer(Image& image, const std::vector<int>& triangles, const std::vector<SweptColumn>& columns,
                    const std::vector<int>& marked);

// The sweep as a tree: the arcs of the first `calls` calls, from the
// triangle each call was entered from to its own, the current one thick.
void drawTreeLayer(Image& image, const FrameRecord& record, int calls);

// Marks over the pixels of the map where before and after differ (two
// canvases, a palette index a pixel): what the current call changed.
void drawChangedPixels(Image& image, const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after);
