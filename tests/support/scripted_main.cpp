// The program as built, but on the scripted screen: keys come from the
// first argument, so a test can run it as a process without a display.
#include <cstdio>
#include <string>

#include "app/frame.h"
#include "app/startup.h"
#include "platform/scripted.h"

int main(int argc, char** argv) {
  scriptKeys(argc > 1 ? argv[1] : "");
  scriptEndsLoop(true);
  const int status = startUp("world.txt");
  if (status != 0) return status;
  try {
    displayLoop();
  } catch (const ScriptEnded&) {
    std::fprintf(stderr, "script ended after %zu frames\n", shownFrames().size());
    return 3;
  }
}
