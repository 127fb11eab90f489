/*
 * Feeds scripted keys to the program and records what it draws. While frames are kept, kbhit first
 * stores a changed canvas, then reports a waiting key; only with none left does it throw or return
 * 0. getch takes the keys in order.
 */
#include "platform/scripted.h"

#include <cstring>

#include "canvas/canvas.h"
#include "platform/keyqueue.h"
#include "platform/title.h"

namespace {

KeyQueue keys;
bool endsLoop = false;
bool keepsFrames = true;
int opened = 0;
// All ones, so that the first poll keeps a frame even if canvasChanges is still 0.
unsigned long shownChanges = ~0UL;
std::vector<Frame> frames;

} // namespace

void resetScript() {
  keys = KeyQueue{};
  endsLoop = false;
  opened = 0;
  shownChanges = ~0UL;
  frames.clear();
}

void scriptKeys(const std::string& characters) {
  for (const char c : characters) pushKey(keys, static_cast<unsigned char>(c));
}

void scriptEndsLoop(bool ends) { endsLoop = ends; }

void scriptKeepsFrames(bool keep) { keepsFrames = keep; }

int screenOpenCount() { return opened; }

void setScreenTitle(const char* caption) { (void)caption; } // a script has no title bar

const std::vector<Frame>& shownFrames() { return frames; }

Frame currentCanvas() {
  Frame f;
  std::memcpy(f.data(), canvas, f.size());
  return f;
}

void initgraph(int* driver, int* mode, const char* path) {
  (void)path;
  opened++;
  resetCanvas();
  *driver = 9;
  *mode = 2;
}

int kbhit() {
  // Several changes between two polls make one frame; a poll without a change adds none.
  if (keepsFrames && canvasChanges != shownChanges) {
    frames.push_back(currentCanvas());
    shownChanges = canvasChanges;
  }
  if (keyWaiting(keys)) return 1;
  if (endsLoop) throw ScriptEnded{};
  return 0;
}

int getch() {
  if (!keyWaiting(keys)) throw ScriptEnded{}; // a script never waits
  return popKey(keys);
}
