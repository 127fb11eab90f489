#include "explorer/share/snapshot.h"

#include "explorer/editing/findings.h"
#include "explorer/picture/screen_layout.h"
#include "explorer/session/compose.h"
#include "explorer/share/small_font.h"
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

Image snapshotOf(Explorer& explorer, SnapshotParts parts) {
  setFindings(explorer, checkHeldWorld(explorer.worldName, explorer.edit)); // as the screen marks them once told
  if (parts == SnapshotParts::map) {
    Image map = composeExplorer(explorer, ExplorerParts::mapAndPanorama).image;
    map.height = mapHeight; // the rows of the map come first: the panorama is cut off
    map.pixels.resize(static_cast<size_t>(mapWidth) * mapHeight);
    return map;
  }
  ExplorerPicture picture = composeExplorer(explorer);
  // No window, so no font file: the text in the picture's own small font,
  // in the middle of each line's height.
  for (const ScreenText& line : picture.text)
    drawSmallText(picture.image, line.x, line.y + (explorerLineHeight - smallGlyphHeight) / 2, line.text, line.rgb);
  return picture.image;
}

Image explorerSnapshot(const std::string& worldName, Vec2D start, const std::string& keys, SnapshotParts parts,
                       const WorldLines* asRead) {
  Explorer explorer = startExplorer(worldName, start, asRead);
  pressKeys(explorer, keys);
  return snapshotOf(explorer, parts);
}
