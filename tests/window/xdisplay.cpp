/*
 * Runs an Xvfb server as a child process, and inspects and drives the windows on it. The
 * constructor blocks until the server reports its display number, which becomes the name the other
 * calls connect to. Each Xlib query opens its own connection and closes it before returning, so
 * none is held between calls, while xdotool runs through the shell with the same name in DISPLAY.
 * The id that findWindow fills in is what title and closeWindow take.
 */
#include "tests/window/xdisplay.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#ifdef TRIMAZE_XTEST
#include <X11/extensions/XTest.h>
#endif
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

bool onPath(const char* program) {
  return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

Display* open(const std::string& name) { return XOpenDisplay(name.c_str()); }

// The title begins with `title`: the program's title goes on to say where
// the eye is.
bool titleIs(Display* d, Window w, const std::string& title) {
  char* name = nullptr;
  // rfind from position 0 can match only at the start, so "trimaze" accepts "trimaze: world.txt".
  const bool same = XFetchName(d, w, &name) && name && std::string(name).rfind(title, 0) == 0;
  if (name) XFree(name);
  return same;
}

// Searches depth first, because a window manager may wrap a program's window in a frame of its
// own. found is written only on a hit.
bool findIn(Display* d, Window parent, const std::string& title, Window& found) {
  Window root = 0, up = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(d, parent, &root, &up, &children, &count)) return false;
  bool hit = false;
  for (unsigned k = 0; k < count && !hit; k++) {
    // IsViewable requires the window and its ancestors to be mapped, so one created but not yet
    // shown does not count.
    XWindowAttributes a;
    if (XGetWindowAttributes(d, children[k], &a) && a.map_state == IsViewable && titleIs(d, children[k], title)) {
      found = children[k];
      hit = true;
    } else {
      hit = findIn(d, children[k], title, found);
    }
  }
  if (children) XFree(children);
  return hit;
}

} // namespace

std::string missingForWindowTests() {
  for (const char* program : {"Xvfb", "xdotool"})
    if (!onPath(program)) return std::string(program) + " is not installed (make test installs it)";
  return "";
}

VirtualDisplay::VirtualDisplay() {
  int fds[2];
  if (pipe(fds) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    close(fds[0]);
    // Xvfb picks a free display itself and writes its number to this descriptor, which stays open
    // across exec.
    const std::string fd = std::to_string(fds[1]);
    // No auto-repeat: on a busy machine xdotool may hold a key down for
    // longer than the repeat delay, and the server would type it again.
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset",
           "-r", static_cast<char*>(nullptr));
    // Reached only if exec fails. _exit skips the exit handlers and stdio buffers copied from the
    // parent.
    _exit(127);
  }
  // The parent's copy must go before the read: while it is open, a server that dies early would
  // never produce end of file and the loop would hang.
  close(fds[1]);
  std::string number;
  char c = 0;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (!number.empty()) name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() { stop(SIGTERM); }

void VirtualDisplay::stop(int signal) {
  // kill with -1 or 0 would signal many processes, so a failed fork or a second stop must end
  // here.
  if (pid_ <= 0) return;
  kill(pid_, signal);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

bool VirtualDisplay::findWindow(const std::string& title, WindowPlace& place, int timeoutSeconds) const {
  Display* d = open(name_);
  if (!d) return false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  Window w = 0;
  bool found = false;
  // Looks before checking the clock, so even a zero timeout gets one search.
  while (!(found = findIn(d, DefaultRootWindow(d), title, w)) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  if (found) {
    XWindowAttributes a;
    XGetWindowAttributes(d, w, &a);
    Window child = 0;
    // The attributes give a position relative to the parent; this gives root coordinates, the ones
    // a screenshot is indexed by.
    XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &place.x, &place.y, &child);
    place.id = w;
    place.width = a.width;
    place.height = a.height;
  }
  XCloseDisplay(d);
  return found;
}

Screenshot VirtualDisplay::shot() const {
  Screenshot s;
  Display* d = open(name_);
  if (!d) return s;
  const Window root = DefaultRootWindow(d);
  XWindowAttributes a;
  XGetWindowAttributes(d, root, &a);
  XImage* image =
      XGetImage(d, root, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
  if (image) {
    s.width = a.width;
    s.height = a.height;
    s.rgb.resize(static_cast<size_t>(s.width) * s.height);
    for (int y = 0; y < s.height; y++)
      for (int x = 0; x < s.width; x++)
        s.rgb[static_cast<size_t>(y) * s.width + x] = static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF);
    XDestroyImage(image);
  }
  XCloseDisplay(d);
  return s;
}

std::string VirtualDisplay::title(unsigned long id) const {
  Display* d = open(name_);
  if (!d) return "";
  char* name = nullptr;
  std::string title;
  if (XFetchName(d, id, &name) && name) title = name;
  if (name) XFree(name);
  XCloseDisplay(d);
  return title;
}

void VirtualDisplay::closeWindow(unsigned long id) const {
  Display* d = open(name_);
  if (!d) return;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = id;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  // An empty event mask sends the message to the client that created the window, which can then
  // close in its own way.
  XSendEvent(d, id, False, NoEventMask, &e);
  XFlush(d);
  XCloseDisplay(d);
}

bool VirtualDisplay::typeAtOnce(const std::string& keys) const {
#ifdef TRIMAZE_XTEST
  Display* d = open(name_);
  if (!d) return false;
  for (const char key : keys) {
    const KeyCode code = XKeysymToKeycode(d, XStringToKeysym(std::string(1, key).c_str()));
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    XTestFakeKeyEvent(d, code, False, CurrentTime);
  }
  // Waits until the server has processed every press and release.
  XSync(d, False);
  XCloseDisplay(d);
  return true;
#else
  (void)keys;
  return false;
#endif
}

// The shell splits args into words. The result is the raw status from std::system, 0 on success.
int VirtualDisplay::xdotool(const std::string& args) const {
  return std::system(("DISPLAY=" + name_ + " xdotool " + args + " >/dev/null 2>&1").c_str());
}
