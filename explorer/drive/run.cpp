#include "explorer/drive/run.h"

#include <chrono>

#include "explorer/editing/editor.h"
#include "explorer/editing/findings.h"
#include "explorer/picture/screen_layout.h"
#include "explorer/session/compose.h"
#include "explorer/session/panel.h"
#include "explorer/session/session.h"
#include "explorer/share/explained.h"
#include "explorer/share/snapshot.h"
#include "explorer/share/svg_frame.h"
#include "formats/gif.h"
#include "mesh_io/obj_export.h"
#include "platform/explorer_screen.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int idleWaitMs = 250; // an event ends the wait at once

// The picture is kept from one update to the next: its pixels are taken
// once, and the screen shows them again until the next update. Where the
// screen lends its own pixels it is drawn in those, and its own let go.
void show(const Explorer& explorer, ExplorerPicture& picture, PixelLender lend) {
  const bool panelApart = explorerScreenShowsPanel();
  picture.image.lent = lend ? lend() : nullptr;
  if (picture.image.lent) std::vector<std::uint32_t>().swap(picture.image.pixels);
  composeExplorer(explorer, picture, panelApart ? ExplorerParts::mapAndPanorama : ExplorerParts::everything);
  showExplorerScreen(picture.image.data(), picture.text);
  if (panelApart) setExplorerPanel(panelFields(explorer));
  setExplorerState(explorerState(explorer));
}

void tellWorld(Explorer& explorer) {
  setFindings(explorer, checkHeldWorld(explorer.worldName, explorer.edit));
  setExplorerWorld(linkedWorldText(), explorer.findings.lines);
}

// The steps of the frame shown as an animation, or the map as a picture,
// handed to the screen when asked; a frame a step, at most maxGifFrames
// of them (a broken mesh can make many thousands of calls).
constexpr int maxGifFrames = 400;

void offerExport(Explorer& e) {
  const int asked = e.input.exportAsked;
  e.input.exportAsked = 0;
  const bool explained = asked == keyExportSvgExplained || asked == keyExportGifExplained;
  if (asked == keyExportSvg || asked == keyExportSvgExplained) {
    const std::string svg = explorerSvg(e, explained);
    offerExplorerFile(explained ? "trimaze-explained.svg" : "trimaze-frame.svg", "image/svg+xml",
                      std::vector<std::uint8_t>(svg.begin(), svg.end()));
    return;
  }
  if (asked == keyExportObj) {
    const std::string obj = linkedWorldObj();
    offerExplorerFile("world.obj", "model/obj", std::vector<std::uint8_t>(obj.begin(), obj.end()));
    return;
  }
  const int calls = static_cast<int>(e.frame.record.calls.size());
  std::vector<std::uint8_t> bytes;
  if (explained) {
    const ExplainedSteps steps = explainedSteps(e, 0, calls, calls / maxGifFrames + 1);
    if (encodeGif(steps.frames, mapWidth, explainedHeight, 100, bytes, steps.colours).empty())
      offerExplorerFile("trimaze-explained.gif", "image/gif", bytes);
    return;
  }
  GifWriter gif(screenWidth, screenHeight, 100, [&bytes](const std::uint8_t* made, std::size_t size) {
    bytes.insert(bytes.end(), made, made + size);
    return true;
  });
  drawStepFrames(e.frame.record, 0, calls, calls / maxGifFrames + 1,
                 [&gif](const std::uint8_t* frame) { return gif.add(frame); });
  if (gif.finish().empty()) offerExplorerFile("trimaze-steps.gif", "image/gif", bytes);
}

// A recording that has stopped says so in the status line, once.
bool toldRecording(Explorer& e, const SessionRecorder* recorder, bool& told) {
  if (!recorder || told || recorder->failure().empty()) return false;
  e.saving.said = "recording stopped: " + recorder->failure();
  return told = true;
}

// How long to wait for an event: until the next call while playing.
int waitMs(const Explorer& explorer, Clock::time_point nextCall) {
  if (explorer.playback.playing) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(nextCall - Clock::now()).count();
    return static_cast<int>(std::max<long long>(1, left));
  }
  return idleWaitMs;
}

} // namespace

std::string runExplorer(const std::string& worldName, Vec2D start, const std::string& keys, SessionRecorder* recorder,
                        const MapView* view, const WorldLines* asRead, PixelLender lend) {
  Explorer explorer = startExplorer(worldName, start, asRead);
  if (!pressKeys(explorer, keys)) return "";
  if (view) explorer.viewing.map = *view;
  unsigned toldVersion = explorer.edit.worldVersion;
  const bool panelApart = explorerScreenShowsPanel();
  std::string error = openExplorerScreen(explorerTitle(explorer), panelApart ? mapWidth : explorerWidth,
                                         panelApart ? pictureHeight : explorerHeight);
  if (!error.empty()) return error;
  ExplorerPicture picture;
  show(explorer, picture, lend);
  // The world and its findings are told once the first frame is up and the
  // screen has had its turn: in the page, checking a large world at once
  // would hold the first frame back in one long task.
  bool worldTold = false;
  bool recordingTold = false;
  Clock::time_point nextCall = Clock::now();
  for (;;) {
    ExplorerEvent event = nextExplorerEvent(worldTold ? waitMs(explorer, nextCall) : 1);
    bool changed = false;
    if (!worldTold && event.kind == ExplorerEvent::Kind::none) {
      tellWorld(explorer);
      worldTold = changed = true;
    }
    if (explorer.playback.playing && Clock::now() >= nextCall) {
      playNextCall(explorer);
      nextCall = Clock::now() + std::chrono::milliseconds(msToNextCall(explorer) > 0 ? msToNextCall(explorer) : 0);
      changed = true;
    }
    while (event.kind != ExplorerEvent::Kind::none) {
      const ExplorerEvent next = nextExplorerEvent(0);
      // Of a run of drags only the last matters: the eye is swept once.
      const bool overtaken = event.kind == ExplorerEvent::Kind::drag && next.kind == ExplorerEvent::Kind::drag;
      // The screen's own ask, no user's: nothing to record or handle.
      const bool skipped = overtaken || event.kind == ExplorerEvent::Kind::redraw;
      const bool wasPlaying = explorer.playback.playing;
      if (!skipped && recorder) recorder->record(event);
      if (!skipped && !handleEvent(explorer, event)) {
        closeExplorerScreen();
        return "";
      }
      if (!wasPlaying && explorer.playback.playing)
        nextCall = Clock::now() + std::chrono::milliseconds(msToNextCall(explorer));
      event = next;
      changed = true;
    }
    if (toldRecording(explorer, recorder, recordingTold)) changed = true;
    if (explorer.input.exportAsked) offerExport(explorer);
    if (explorer.edit.worldVersion != toldVersion) {
      toldVersion = explorer.edit.worldVersion;
      tellWorld(explorer);
    }
    if (changed) show(explorer, picture, lend);
  }
}
