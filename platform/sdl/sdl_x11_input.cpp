#include "platform/sdl/sdl_x11_input.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <poll.h>

#include <cstring>
#include <vector>

namespace {

Display* display = nullptr;
Window watched = 0;
Atom protocols = 0, deleteWindow = 0;

Bool isClose(Display*, XEvent* e, XPointer) {
  return e->type == ClientMessage && e->xclient.window == watched && e->xclient.message_type == protocols &&
         static_cast<Atom>(e->xclient.data.l[0]) == deleteWindow;
}

// Keys that give no text; keypad keys without Num Lock act as the arrows.
int namedKey(KeySym key) {
  switch (key) {
  case XK_Up:
  case XK_KP_Up: return keyUp;
  case XK_Down:
  case XK_KP_Down: return keyDown;
  case XK_Left:
  case XK_KP_Left: return keyLeft;
  case XK_Right:
  case XK_KP_Right: return keyRight;
  case XK_Home:
  case XK_KP_Home: return keyHome;
  case XK_End:
  case XK_KP_End: return keyEnd;
  case XK_F1: return keyHelp;
  case XK_Escape: return keyEscape;
  default: return 0;
  }
}

// What a key press means, as the SDL path reads it: Ctrl+Z undoes, Ctrl+Shift+Z
// and Ctrl+Y redo, a printable character is itself, a named key its name; 0
// for anything else.
int meaning(XKeyEvent& press) {
  const KeySym plain = XLookupKeysym(&press, 0);
  if (press.state & ControlMask) {
    if (plain == XK_z) return press.state & ShiftMask ? keyRedo : keyUndo;
    if (plain == XK_y) return keyRedo;
  }
  char text[8] = {};
  KeySym key = NoSymbol;
  const int length = XLookupString(&press, text, sizeof text, &key, nullptr);
  if (length == 1 && text[0] >= ' ' && text[0] < 127) return static_cast<unsigned char>(text[0]);
  return length == 0 ? namedKey(key) : 0;
}

// The keys SDL still needs to see: its own idea of Shift and Ctrl.
bool forSdl(XEvent& e) {
  if ((e.type != KeyPress && e.type != KeyRelease) || e.xkey.window != watched) return true;
  return IsModifierKey(XLookupKeysym(&e.xkey, 0));
}

} // namespace

ExplorerEvent keyEvent(int key) {
  ExplorerEvent e;
  e.kind = ExplorerEvent::Kind::key;
  e.key = key;
  return e;
}

void watchX11Input(SDL_Window* window) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::strcmp(driver, "x11") != 0) return;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  display = info.info.x11.display;
  watched = info.info.x11.window;
  protocols = XInternAtom(display, "WM_PROTOCOLS", False);
  deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
}

void stopWatchingX11Input() { display = nullptr, watched = 0; }

bool x11Watched() { return display != nullptr; }

void takeX11Input(std::deque<ExplorerEvent>& pending) {
  if (!display) return;
  XEvent e;
  if (XCheckIfEvent(display, &e, isClose, nullptr)) { // reads what the connection holds, and looks once
    pending.clear();
    pending.push_back({ExplorerEvent::Kind::close});
    return;
  }
  // Taken from the head in order; what SDL is to see goes back in the same
  // order. An extension's event stops the taking: its data lives only until
  // the next event is taken, so SDL must be the one to take it.
  std::vector<XEvent> kept;
  while (XEventsQueued(display, QueuedAlready) > 0) {
    XPeekEvent(display, &e);
    if (e.type == GenericEvent) break;
    XNextEvent(display, &e);
    if (forSdl(e))
      kept.push_back(e);
    else if (e.type == KeyPress)
      if (const int key = meaning(e.xkey)) pending.push_back(keyEvent(key));
  }
  for (auto back = kept.rbegin(); back != kept.rend(); ++back) XPutBackEvent(display, &*back);
}

bool waitForX11(int timeoutMs) {
  XFlush(display);
  if (XEventsQueued(display, QueuedAlready) > 0) return true;
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  return ::poll(&connection, 1, timeoutMs) > 0; // a signal ends the wait too, for SDL to turn into a quit
}
