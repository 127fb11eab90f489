// The same loop for the page, where waiting for a key would keep the
// browser from delivering it: the loop's wait for a key is where the page
// goes back to the browser, and each time keys arrive the loop goes on
// from there, through every key queued. So the frames are the same, key
// for key, and each is put on the screen by the poll after it, as before.
// The title is worked out only when the page is about to show it, at most
// once a second, rather than for every frame.
#include <string>

#include "app/frame.h"
#include "app/navigation.h"
#include "platform/key_turns.h"
#include "platform/title.h"
#include "view/draw.h"

namespace {

// Never destroyed: the title is asked for once more as the program ends.
std::string& shownWorld = *new std::string;
std::string& caption = *new std::string;

const char* latestCaption() {
  caption = frameCaption(shownWorld.c_str());
  return caption.c_str();
}

// From where the loop waits for a key, to where it waits again.
void keysArrived() {
  while (navigation(eye)) drawFrame();
}

} // namespace

void displayLoop(const char* worldFile) {
  graphicsMode();
  shownWorld = worldFile;
  drawFrame();
  takeScreenTitleFrom(latestCaption); // once a frame is drawn, as it asks
  keysArrived();                      // shows the first frame, and takes any key that came before it
  takeKeysInTurns(keysArrived);
}
