// The loop as designed, for a screen the program may wait on (the window,
// the scripted screen of tests and tools).
#include "app/frame.h"
#include "app/navigation.h"
#include "platform/title.h"
#include "view/draw.h"

void displayLoop(const char* worldFile) {
  graphicsMode();
  for (;;) {
    drawFrame();
    setScreenTitle(frameCaption(worldFile).c_str());
    // A busy poll as written; the keyboard layer sleeps inside it while idle.
    while (!navigation(eye)) {
    }
  }
}
