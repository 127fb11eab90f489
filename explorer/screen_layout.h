// Where the explorer puts things: the program's 640 x 480 map at the top,
// the panorama below it, and the status lines at the bottom.
#pragma once

#include "platform/explorer_screen.h"
#include "platform/graphics.h"

constexpr int explorerWidth = screenWidth;
constexpr int mapHeight = screenHeight;
constexpr int panoramaTop = mapHeight;
constexpr int panoramaHeight = 120;
constexpr int statusTop = panoramaTop + panoramaHeight + 2;
constexpr int statusLineCount = 4;
constexpr int explorerHeight = statusTop + statusLineCount * explorerLineHeight + 2;
