// The same loop for the page, where waiting for a key would keep the
// browser from delivering it: the loop's wait for a key is where the page
// goes back to the browser, and each time keys arrive the loop goes on
// from there, through every key queued. So the frames are the same, key
// for key, and each is put on the screen by the poll after it, as before.
#include "app/frame.h"
#include "app/navigation.h"
#include "platform/key_turns.h"
#include "view/draw.h"

namespace {

const char* shownWorld = nullptr;

// From where the loop waits for a key, to where it waits again.
void keysArrived() {
  while (navigation(eye)) showFrame(shownWorld);
}

} // namespace

void displayLoop(const char* worldFile) {
  graphicsMode();
  shownWorld = worldFile;
  showFrame(worldFile);
  keysArrived(); // shows the first frame, and takes any key that came before it
  takeKeysInTurns(keysArrived);
}
