#include "explorer/run.h"

#include "explorer/compose.h"
#include "explorer/editor.h"
#include "explorer/screen_layout.h"
#include "explorer/session.h"
#include "explorer/snapshot.h"
#include "platform/explorer_screen.h"

namespace {

constexpr int idleWaitMs = 250; // an event ends the wait at once

void show(const Explorer& explorer) {
  const ExplorerPicture picture = composeExplorer(explorer);
  showExplorerScreen(picture.image.pixels.data(), picture.text);
  setExplorerState(explorerState(explorer));
}

void tellWorld(WorldFindings findings) {
  setExplorerWorld(linkedWorldText(), findings ? findings() : std::vector<std::string>{});
}

} // namespace

std::string runExplorer(const std::string& worldName, Vec2D start, const std::string& keys, WorldFindings findings) {
  Explorer explorer = startExplorer(worldName, start);
  if (!pressKeys(explorer, keys)) return "";
  unsigned toldVersion = explorer.worldVersion;
  std::string error = openExplorerScreen(explorerTitle(explorer), explorerWidth, explorerHeight);
  if (!error.empty()) return error;
  show(explorer);
  // The world and its findings are told once the first frame is up and the
  // screen has had its turn: in the page, checking a large world at once
  // would hold the first frame back in one long task.
  bool worldTold = false;
  for (;;) {
    ExplorerEvent event = nextExplorerEvent(worldTold ? idleWaitMs : 1);
    if (!worldTold && event.kind == ExplorerEvent::Kind::none) {
      tellWorld(findings);
      worldTold = true;
    }
    if (event.kind == ExplorerEvent::Kind::none) continue;
    while (event.kind != ExplorerEvent::Kind::none) {
      const ExplorerEvent next = nextExplorerEvent(0);
      // Of a run of drags only the last matters: the eye is swept once.
      const bool overtaken = event.kind == ExplorerEvent::Kind::drag && next.kind == ExplorerEvent::Kind::drag;
      if (!overtaken && !handleEvent(explorer, event)) {
        closeExplorerScreen();
        return "";
      }
      event = next;
    }
    show(explorer);
    if (explorer.worldVersion != toldVersion || !worldTold) {
      worldTold = true;
      toldVersion = explorer.worldVersion;
      tellWorld(findings);
    }
  }
}
