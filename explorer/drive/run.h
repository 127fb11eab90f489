// The explorer's loop over its screen, for whichever backend is linked.
#pragma once

#include <cstdint>
#include <string>

#include "explorer/drive/recording.h"
#include "explorer/picture/map.h"
#include "world/text/reader.h"
#include "world/world.h"

// Opens the explorer's screen on the linked world with the eye at start,
// after the keys of `keys` (characters, as typed) and with the map in
// `view` when one is given, and runs it until q,
// Escape or a close; "" then, or why the screen could not open. After each
// edit the screen is given the world's file and what checking it finds,
// and the map marks the triangles found at fault. With a recorder, every
// event handled is recorded as it comes; asRead as for startExplorer.
// With `lend` (lendExplorerPixels, where the screen has it) each picture
// is drawn straight into the screen's own pixels whenever it lends them.
// Precondition: the world is linked and the canvas is open.
using PixelLender = std::uint32_t* (*)();
std::string runExplorer(const std::string& worldName, Vec2D start, const std::string& keys = "",
                        SessionRecorder* recorder = nullptr, const MapView* view = nullptr,
                        const WorldLines* asRead = nullptr, PixelLender lend = nullptr);
