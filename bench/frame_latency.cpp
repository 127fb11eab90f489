// trimaze as a person meets it, on an X display: how long from starting it
// to its first frame, from a key press (through XTest, as a keyboard gives
// it) to the frame that shows the eye moved, what it holds in memory, and
// how much of a core it takes per key and while it waits. Reads the window's pixels, so
// it sees what the display shows, scale and all.
// Usage: frame_latency TRIMAZE WORLD [PRESSES [IDLE_SECONDS]]   (DISPLAY names the display;
// IDLE_SECONDS 0 leaves the idle figure out, for a repeated run)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The first window, depth first, whose name begins with prefix.
Window findWindow(Display* d, Window under, const char* prefix) {
  char* name = nullptr;
  if (XFetchName(d, under, &name) && name) {
    const bool match = std::strncmp(name, prefix, std::strlen(prefix)) == 0;
    XFree(name);
    if (match) return under;
  }
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(d, under, &root, &parent, &children, &count)) return 0;
  Window found = 0;
  for (unsigned k = 0; k < count && !found; k++) found = findWindow(d, children[k], prefix);
  if (children) XFree(children);
  return found;
}

unsigned long pixelAt(Display* d, int x, int y) {
  XImage* image = XGetImage(d, DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return 0;
  const unsigned long p = XGetPixel(image, 0, 0) & 0xffffff;
  XDestroyImage(image);
  return p;
}

// Where canvas pixel (x, y) is on the screen: the window keeps the canvas
// centred at a whole-number scale.
struct Placement {
  int x, y, scale;
};
Placement placement(Display* d, Window w) {
  XWindowAttributes a;
  XGetWindowAttributes(d, w, &a);
  Window child = 0;
  int x = 0, y = 0;
  XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &child);
  const int scale = std::max(1, std::min(a.width / 640, a.height / 480));
  return {x + (a.width - 640 * scale) / 2, y + (a.height - 480 * scale) / 2, scale};
}

// The top pixel of the eye's circle with the eye at canvas pixel (cx, cy).
bool eyeShownAt(Display* d, const Placement& p, int cx, int cy) {
  return pixelAt(d, p.x + cx * p.scale, p.y + (cy - 2) * p.scale) == 0xffffff;
}

long cpuTicks(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), {});
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::vector<std::string> fields;
  size_t at = close + 2;
  while (at < text.size()) {
    const size_t space = text.find(' ', at);
    fields.push_back(text.substr(at, space - at));
    if (space == std::string::npos) break;
    at = space + 1;
  }
  return fields.size() > 12 ? std::atol(fields[11].c_str()) + std::atol(fields[12].c_str()) : -1;
}

// Nanoseconds the process has run on a CPU, all its threads (its main one
// is the first field of /proc/PID/schedstat; SDL's others only wait).
long long cpuNanoseconds(int pid) {
  long long total = 0;
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  if (DIR* dir = opendir(tasks.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      if (entry->d_name[0] == '.') continue;
      std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
      long long ns = 0;
      if (stat >> ns) total += ns;
    }
    closedir(dir);
  }
  return total;
}

long residentKb(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

// The System V shared memory the process has mapped, in kB: where the X
// server reads a window's pixels from without copying them through the
// socket (MIT-SHM), when SDL could set it up.
long sharedMemoryKb(int pid) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  long kb = 0;
  for (std::string line; std::getline(maps, line);) {
    if (line.find("/SYSV") == std::string::npos) continue;
    unsigned long from = 0, to = 0;
    if (std::sscanf(line.c_str(), "%lx-%lx", &from, &to) == 2) kb += static_cast<long>((to - from) / 1024);
  }
  return kb;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: frame_latency TRIMAZE WORLD [PRESSES [IDLE_SECONDS]]\n");
    return 2;
  }
  const int presses = argc > 3 ? std::atoi(argv[3]) : 200;
  const int idleSeconds = argc > 4 ? std::atoi(argv[4]) : 10;
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "frame_latency: no display\n");
    return 1;
  }
  const Clock::time_point started = Clock::now();
  const int pid = fork();
  if (pid == 0) {
    execl(argv[1], argv[1], argv[2], static_cast<char*>(nullptr));
    _exit(127);
  }
  // Start to first frame: until the eye shows at (75, 275), where it starts.
  Window w = 0;
  Placement p{};
  while (msSince(started) < 10000) {
    if (!w) w = findWindow(d, DefaultRootWindow(d), "trimaze");
    if (w && (p = placement(d, w), eyeShownAt(d, p, 75, 275))) break;
  }
  const double firstFrameMs = msSince(started);
  if (!w || !eyeShownAt(d, p, 75, 275)) {
    std::fprintf(stderr, "frame_latency: %s showed no eye at (75, 275) within 10 s\n", argv[1]);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return 1;
  }
  const KeyCode right = XKeysymToKeycode(d, XK_6), left = XKeysymToKeycode(d, XK_4);
  std::vector<double> keyToFrame;
  const long long cpuBefore = cpuNanoseconds(pid);
  for (int k = 0; k < presses; k++) {
    const bool goRight = k % 2 == 0;
    const Clock::time_point pressed = Clock::now();
    XTestFakeKeyEvent(d, goRight ? right : left, True, CurrentTime);
    XFlush(d);
    // Poll gently: with the program and the X server there are three
    // processes on what may be two cores, and a spinning probe slows both.
    while (!eyeShownAt(d, p, goRight ? 85 : 75, 275) && msSince(pressed) < 1000)
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    keyToFrame.push_back(msSince(pressed));
    XTestFakeKeyEvent(d, goRight ? right : left, False, CurrentTime);
    XFlush(d);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  const double cpuPerKeyMs = static_cast<double>(cpuNanoseconds(pid) - cpuBefore) / 1e6 / std::max(1, presses);
  const long rss = residentKb(pid), shared = sharedMemoryKb(pid);
  if (idleSeconds > 0) std::this_thread::sleep_for(std::chrono::seconds(1)); // let the last frame settle first
  const long before = cpuTicks(pid);
  std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
  const long idleTicks = cpuTicks(pid) - before;
  const double idlePercent =
      idleSeconds > 0 ? 100.0 * static_cast<double>(idleTicks) / static_cast<double>(sysconf(_SC_CLK_TCK)) / idleSeconds
                      : 0;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  std::sort(keyToFrame.begin(), keyToFrame.end());
  std::printf("window at scale %d\n", p.scale);
  std::printf("start to first frame: %.1f ms\n", firstFrameMs);
  std::printf("key to frame (%d presses): median %.2f ms, 90th percentile %.2f ms\n", presses, median(keyToFrame),
              keyToFrame.empty() ? 0 : keyToFrame[keyToFrame.size() * 9 / 10]);
  std::printf("its own CPU time per key: %.3f ms\n", cpuPerKeyMs);
  std::printf("resident memory: %.1f MB\n", static_cast<double>(rss) / 1024);
  if (shared > 0)
    std::printf("shared memory with the display: %.1f MB\n", static_cast<double>(shared) / 1024);
  else
    std::printf("shared memory with the display: none (pixels go through the socket)\n");
  if (idleSeconds > 0) std::printf("idle over %d s: %.2f%% of a core\n", idleSeconds, idlePercent);
  return 0;
}
