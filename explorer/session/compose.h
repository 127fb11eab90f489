// What the explorer's screen shows for its state: the frame (whole, or as
// the first calls left it), the layers asked for, the panorama and, for a
// screen that shows only pixels, the timeline, the panel and the key help.
#pragma once

#include <string>
#include <vector>

#include "explorer/picture/image.h"
#include "explorer/picture/map.h"
#include "explorer/session/explorer.h"
#include "platform/explorer_screen.h"

struct ExplorerPicture {
  Image image{0, 0};
  std::vector<ScreenText> text;
};

// everything: explorerWidth x explorerHeight, with text; mapAndPanorama:
// mapWidth x pictureHeight, no text (the page shows the rest itself).
enum class ExplorerParts { everything, mapAndPanorama };

ExplorerPicture composeExplorer(const Explorer& explorer, ExplorerParts parts = ExplorerParts::everything);

// The same, drawn into `picture`, whatever it held: a picture kept from one
// update to the next reuses its pixels instead of taking new ones each time.
// Precondition: pixels lent to its image hold the picture the parts make.
void composeExplorer(const Explorer& explorer, ExplorerPicture& picture,
                     ExplorerParts parts = ExplorerParts::everything);

// What the explorer's state shows of its frame on the map. The scene refers
// to the explorer, which must outlive it.
MapScene mapSceneOf(const Explorer& explorer);
