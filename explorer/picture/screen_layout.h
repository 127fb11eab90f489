// Where the explorer puts things. The picture: the program's 640 x 480 map
// at the top left, the panorama under it, its direction labels, and the
// timeline of the calls. Beside it the panel: the status and the legend.
// A screen that shows the panel as its own text (the page) gets only the
// map and the panorama.
#pragma once

#include "canvas/drawing.h"
#include "platform/explorer_screen.h"

constexpr int mapWidth = screenWidth;
constexpr int mapHeight = screenHeight;
constexpr int panoramaTop = mapHeight;
constexpr int panoramaHeight = 120;
constexpr int pictureHeight = panoramaTop + panoramaHeight; // the map and the panorama
constexpr int panoramaLabelTop = pictureHeight + 1;
constexpr int timelineTop = panoramaLabelTop + explorerLineHeight + 2;
constexpr int timelineHeight = 20;
constexpr int panelLeft = mapWidth + 8;
constexpr int panelWidth = 336;
constexpr int panelColumns = (panelWidth - 8) / 7; // characters of the window's font across the panel
constexpr int explorerWidth = panelLeft + panelWidth;
// The panel runs below the timeline: room for the whole legend under a
// status of a few lines.
constexpr int explorerHeight = 720;
