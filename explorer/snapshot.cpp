/*
 * Replays a string of keys on a fresh explorer and composes the picture they leave. The findings
 * are set after the last key, so no key press acts on them.
 */
#include "explorer/snapshot.h"

#include "explorer/compose.h"
#include "explorer/findings.h"
#include "platform/explorer_screen.h"

bool pressKeys(Explorer& explorer, const std::string& keys) {
  for (const char key : keys) {
    ExplorerEvent press;
    press.kind = ExplorerEvent::Kind::key;
    press.key = static_cast<unsigned char>(key);
    // A false from handleEvent ends the replay, and the keys after it are dropped.
    if (!handleEvent(explorer, press)) return false;
  }
  return true;
}

Image explorerSnapshot(const std::string& worldName, Vec2D start, const std::string& keys) {
  Explorer explorer = startExplorer(worldName, start);
  pressKeys(explorer, keys);
  WorldFindings found = checkLinkedWorld(); // as the screen marks them once told
  setFindings(explorer, std::move(found.triangles), std::move(found.aboutEach));
  return composeExplorer(explorer).image;
}
