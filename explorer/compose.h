// What the explorer's screen shows for its state: the frame (whole, or as
// the first calls left it), the layers asked for, the panorama and, for a
// screen that shows only pixels, the timeline, the panel and the key help.
#pragma once

#include <string>
#include <vector>

#include "explorer/image.h"
#include "explorer/session.h"

struct ExplorerPicture {
  Image image{0, 0};
  std::vector<ScreenText> text;
};

// everything: explorerWidth x explorerHeight, with text; mapAndPanorama:
// mapWidth x pictureHeight, no text (the page shows the rest itself).
enum class ExplorerParts { everything, mapAndPanorama };

ExplorerPicture composeExplorer(const Explorer& explorer, ExplorerParts parts = ExplorerParts::everything);
