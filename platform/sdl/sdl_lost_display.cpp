#include "platform/sdl/sdl_lost_display.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

Window watched = 0;
bool ending = false;
const char* program = "trimaze"; // the name messages begin with

int onBrokenConnection(Display*) { lostDisplay("the connection to the display was broken"); }

// Any request the server refuses is fatal to the X library already; only
// the way out changes. Once the program is closing the window itself, what
// the display says of it no longer matters.
int onRefusedRequest(Display* display, XErrorEvent* error) {
  if (ending) return 0;
  char text[128] = "";
  XGetErrorText(display, error->error_code, text, sizeof text);
  const std::string why = std::string("the display refused a request (") + text + ")";
  lostDisplay(why.c_str());
}

} // namespace

void lostDisplay(const char* why) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s: lost the graphics screen: %s\n", program, why);
  std::fflush(stderr);
  _exit(1);
}

void hearRefusedRequestsToTheEnd() {
  // SDL keeps the handler it finds at start-up and puts it back just before
  // it closes the display, where the replies to its last requests arrive.
  XSetErrorHandler(onRefusedRequest);
}

void watchForLostDisplay(SDL_Window* window, const char* programName) {
  program = programName;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  watched = info.info.x11.window;
  XSetIOErrorHandler(onBrokenConnection);
  XSetErrorHandler(onRefusedRequest);
  // Ending the program closes the window on purpose: handlers registered
  // later run first, so this runs before the SDL_Quit registered earlier.
  std::atexit(stopWatchingForLostDisplay);
  // A window destroyed by another program is told only as a raw X event.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void checkLostDisplay(const SDL_Event& e) {
  if (e.type != SDL_SYSWMEVENT || !watched || e.syswm.msg->subsystem != SDL_SYSWM_X11) return;
  const XEvent& x = e.syswm.msg->msg.x11.event;
  if (x.type == DestroyNotify && x.xdestroywindow.window == watched)
    lostDisplay("the window was destroyed by another program");
}

void stopWatchingForLostDisplay() {
  if (!watched) return;
  watched = 0;
  ending = true;
}
