#include "explorer/snapshot.h"

#include "explorer/compose.h"
#include "platform/explorer_screen.h"

bool pressKeys(Explorer& explorer, const std::string& keys) {
  for (const char key : keys) {
    ExplorerEvent press;
    press.kind = ExplorerEvent::Kind::key;
    press.key = static_cast<unsigned char>(key);
    if (!handleEvent(explorer, press)) return false;
  }
  return true;
}

Image explorerSnapshot(const std::string& worldName, Vec2D start, const std::string& keys) {
  Explorer explorer = startExplorer(worldName, start);
  pressKeys(explorer, keys);
  return composeExplorer(explorer).image;
}
