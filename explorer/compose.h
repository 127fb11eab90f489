// What the explorer's screen shows for its state: the frame (whole, or as
// the first calls left it), the layers asked for, the panorama, the status
// lines and, on request, the keys.
#pragma once

#include <string>
#include <vector>

#include "explorer/image.h"
#include "explorer/session.h"

struct ExplorerPicture {
  Image image{0, 0};
  std::vector<ScreenText> text;
};

ExplorerPicture composeExplorer(const Explorer& explorer);

// The status lines, top to bottom.
std::vector<std::string> statusLines(const Explorer& explorer);

// The key help, a line a key.
const std::vector<std::string>& helpLines();
