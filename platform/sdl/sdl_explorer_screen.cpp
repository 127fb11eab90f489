// The explorer's screen as an SDL window: the pixels scaled by a whole
// number onto the window surface, text drawn with SDL_ttf at the window's
// own resolution so that it stays sharp at any scale.
#include <SDL.h>
#include <SDL_ttf.h>

#include <deque>

#include "platform/explorer_screen.h"
#include "platform/sdl/sdl_lost_display.h"
#include "platform/sdl/sdl_video.h"
#include "platform/sdl/sdl_x11_input.h"

namespace {

SDL_Window* window = nullptr;
// The pixels as last shown, the caller's own: a copy here would be 2.8 MB
// more for every window, and they stay until the next show or the close.
const std::uint32_t* shownPixels = nullptr;
std::vector<ScreenText> shownText;
int width = 0, height = 0;
TTF_Font* font = nullptr;
int fontScale = 0; // the scale the font was opened for
bool dragging = false;
std::deque<ExplorerEvent> pending;
bool toPresent = false; // the window was exposed or resized: show it again
// The pixels shown are the window surface's own, lent: drawn in place, text
// and all, so showing them again needs no drawing, and a resize, which
// makes the surface anew, takes them back.
bool lentOut = false;

// DejaVu Sans Mono where Debian (fonts-dejavu-core), Fedora and Arch keep
// it; the first one present is used, after TRIMAZE_FONT if that is set.
const char* const fontPaths[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
                                 "/usr/share/fonts/dejavu-sans-mono-fonts/DejaVuSansMono.ttf",
                                 "/usr/share/fonts/TTF/DejaVuSansMono.ttf"};
constexpr int fontPoints = 11; // fits a line of explorerLineHeight pixels

bool openFont(int scale) {
  if (font && fontScale == scale) return true;
  if (font) TTF_CloseFont(font);
  font = nullptr;
  const char* chosen = SDL_getenv("TRIMAZE_FONT");
  if (chosen && *chosen) font = TTF_OpenFont(chosen, fontPoints * scale);
  for (const char* path : fontPaths)
    if (!font) font = TTF_OpenFont(path, fontPoints * scale);
  fontScale = scale;
  return font != nullptr;
}

// Where the pixels sit in the window: centred, at a whole-number scale.
SDL_Rect placement(int* scale) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  *scale = SDL_max(1, SDL_min(w / width, h / height));
  return SDL_Rect{(w - width * *scale) / 2, (h - height * *scale) / 2, width * *scale, height * *scale};
}

void drawText(SDL_Surface* surface, const SDL_Rect& target, int scale) {
  if (!openFont(scale)) return;
  for (const ScreenText& line : shownText) {
    if (line.text.empty()) continue;
    const SDL_Color color{static_cast<Uint8>(line.rgb >> 16), static_cast<Uint8>(line.rgb >> 8),
                          static_cast<Uint8>(line.rgb), 255};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, line.text.c_str(), color);
    if (!rendered) continue;
    SDL_Rect at{target.x + line.x * scale, target.y + line.y * scale, rendered->w, rendered->h};
    SDL_BlitSurface(rendered, nullptr, surface, &at);
    SDL_FreeSurface(rendered);
  }
}

// fresh: pixels just handed over, which the text is still to be drawn on.
void present(bool fresh) {
  if (!windowWithinDisplay(window, width, height)) return;
  if (!shownPixels) return;
  SDL_Surface* surface = windowSurface(window, "trimaze-tool explore");
  if (lentOut) {
    if (fresh) drawText(surface, SDL_Rect{0, 0, width, height}, 1);
    SDL_UpdateWindowSurface(window);
    return;
  }
  // Only read from: SDL's surfaces hold pixels that are not const.
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(shownPixels), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_RGB888);
  if (!picture) return;
  SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
  int scale = 1;
  SDL_Rect target = placement(&scale);
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  SDL_BlitScaled(picture, nullptr, surface, &target); // whole-number factors: nearest pixels, no blur
  SDL_FreeSurface(picture);
  drawText(surface, target, scale);
  SDL_UpdateWindowSurface(window);
}

// The mouse from window coordinates to the pixels' own.
ExplorerEvent mouseEvent(ExplorerEvent::Kind kind, int x, int y) {
  int scale = 1;
  const SDL_Rect target = placement(&scale);
  ExplorerEvent e;
  e.kind = kind;
  e.x = (x - target.x) / scale;
  e.y = (y - target.y) / scale;
  return e;
}

// The surface is made anew at the next show: lent pixels are gone with it,
// and the picture is to be drawn again.
void resized() {
  if (!lentOut) {
    toPresent = true;
    return;
  }
  lentOut = false;
  shownPixels = nullptr;
  pending.push_back({ExplorerEvent::Kind::redraw});
}

// Keys that give no text; keypad keys without Num Lock act as the arrows.
int namedKey(SDL_Keycode key) {
  switch (key) {
  case SDLK_UP:
  case SDLK_KP_8: return keyUp;
  case SDLK_DOWN:
  case SDLK_KP_2: return keyDown;
  case SDLK_LEFT:
  case SDLK_KP_4: return keyLeft;
  case SDLK_RIGHT:
  case SDLK_KP_6: return keyRight;
  case SDLK_HOME:
  case SDLK_KP_7: return keyHome;
  case SDLK_END:
  case SDLK_KP_1: return keyEnd;
  case SDLK_F1: return keyHelp;
  case SDLK_ESCAPE: return keyEscape;
  default: return 0;
  }
}

// Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo; 0 for any other key. With
// Ctrl held the key gives no text, so it comes only as this key.
int undoKey(const SDL_Keysym& key) {
  if (!(key.mod & KMOD_CTRL)) return 0;
  if (key.sym == SDLK_z) return key.mod & KMOD_SHIFT ? keyRedo : keyUndo;
  return key.sym == SDLK_y ? keyRedo : 0;
}

// A close (the window's button, SIGINT, SIGTERM) overtakes every event still
// queued: on a slow world a queue of keys could otherwise keep it waiting.
void closeNow() {
  pending.clear();
  pending.push_back({ExplorerEvent::Kind::close});
}

// A named key whose text may follow as the very next event (a keypad key
// with Num Lock on): the text then stands for it.
bool namedKeyLast = false;

void translate(const SDL_Event& e) {
  checkLostDisplay(e);
  const bool mayBeText = namedKeyLast;
  namedKeyLast = false;
  switch (e.type) {
  case SDL_QUIT: closeNow(); break;
  case SDL_WINDOWEVENT:
    if (e.window.event == SDL_WINDOWEVENT_CLOSE) closeNow();
    if (e.window.event == SDL_WINDOWEVENT_EXPOSED) toPresent = true;
    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) resized();
    break;
  case SDL_TEXTINPUT:
    if (mayBeText) pending.pop_back();
    if (static_cast<unsigned char>(e.text.text[0]) < 128 && e.text.text[1] == 0)
      pending.push_back(keyEvent(e.text.text[0]));
    break;
  case SDL_KEYDOWN:
    if (const int undo = undoKey(e.key.keysym); undo) {
      pending.push_back(keyEvent(undo));
    } else if (const int key = namedKey(e.key.keysym.sym); key) {
      pending.push_back(keyEvent(key));
      namedKeyLast = true;
    }
    break;
  case SDL_MOUSEBUTTONDOWN:
    if (e.button.button != SDL_BUTTON_LEFT) break;
    dragging = true;
    pending.push_back(mouseEvent(ExplorerEvent::Kind::press, e.button.x, e.button.y));
    break;
  case SDL_MOUSEMOTION:
    if (dragging) pending.push_back(mouseEvent(ExplorerEvent::Kind::drag, e.motion.x, e.motion.y));
    break;
  case SDL_MOUSEWHEEL: { // at the pointer, away from the user positive
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    ExplorerEvent wheel = mouseEvent(ExplorerEvent::Kind::wheel, x, y);
    wheel.key = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
    if (wheel.key) pending.push_back(wheel);
    break;
  }
  case SDL_MOUSEBUTTONUP:
    if (e.button.button != SDL_BUTTON_LEFT || !dragging) break;
    dragging = false;
    pending.push_back(mouseEvent(ExplorerEvent::Kind::release, e.button.x, e.button.y));
    break;
  default: break;
  }
}

// Every event as SDL makes it, before its queue: translated into pending
// and let go, so that a backlog of any length (SDL's own queue drops what
// comes past its 65,535 events, a close among them) is held here, and a
// close overtakes all of it the moment it is read. One event is left in
// SDL's queue at a time, so that a wait for events still ends.
bool wakeQueued = false;

int takeEvent(void*, SDL_Event* e) {
#if SDL_VERSION_ATLEAST(2, 24, 0)
  if (e->type == SDL_POLLSENTINEL) return 1; // SDL's own mark of where a poll ends
#endif
  translate(*e);
  // SDL got to the keys first (it was reading when they came): once it has
  // looked through the queue for this key's repeat, the keys still queued
  // are taken here, before it looks through it again for each of them.
  if (e->type == SDL_KEYUP) takeX11Input(pending);
  if (wakeQueued) return 0;
  wakeQueued = true;
  return 1;
}

// Reads what the window system has, all of it, into pending.
void drain() {
  takeX11Input(pending);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  wakeQueued = false;
}

// Waits up to timeoutMs for an event; false when none came.
bool waitForEvents(int timeoutMs) {
  if (x11Watched()) return waitForX11(timeoutMs);
  SDL_Event e;
  return SDL_WaitEventTimeout(&e, timeoutMs) == 1;
}

} // namespace

std::string openExplorerScreen(const std::string& title, int w, int h) {
  if (const char* failed = startVideo()) return failed;
  if (const char* invisible = invisibleDriver(); *invisible) return invisible;
  if (TTF_Init() != 0) return TTF_GetError();
  width = w, height = h;
  if (!openFont(1))
    return "no DejaVu Sans Mono font found (install fonts-dejavu-core, or name a font file in TRIMAZE_FONT)";
  const int scale = fittingScale(w, h);
  window = openWindow(title.c_str(), w * scale, h * scale);
  if (!window) return SDL_GetError();
  // The surface first: a driver that shows it through a renderer may make
  // the window anew for it, and the window to watch is the one that stays.
  if (!SDL_GetWindowSurface(window)) return std::string("cannot show the window's pixels: ") + SDL_GetError();
  watchForLostDisplay(window, "trimaze-tool explore");
  SDL_SetEventFilter(takeEvent, nullptr);
  watchX11Input(window);
  return "";
}

void setExplorerTitle(const std::string& title) {
  if (window) SDL_SetWindowTitle(window, title.c_str());
}

void setExplorerState(const std::string&) {}

bool explorerScreenShowsPanel() { return false; }

void setExplorerPanel(const std::vector<PanelField>&) {}

void offerExplorerFile(const std::string&, const std::string&, const std::vector<std::uint8_t>&) {}

void setExplorerWorld(const std::string&, const std::vector<std::string>&) {}

void showExplorerScreen(const std::uint32_t* pixels, const std::vector<ScreenText>& text) {
  if (!window) return;
  shownPixels = pixels;
  shownText = text;
  present(true);
}

std::uint32_t* lendExplorerPixels() {
  lentOut = false;
  if (!window || !windowWithinDisplay(window, width, height)) return nullptr;
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  int scale = 1;
  const SDL_Rect target = placement(&scale);
  // Only pixels laid out as the picture's: at scale 1, filling the window, 0xRRGGBB rows without gaps.
  if (!surface || scale != 1 || target.x != 0 || target.y != 0 || surface->w != width || surface->h != height ||
      surface->format->format != SDL_PIXELFORMAT_RGB888 || surface->pitch != width * 4)
    return nullptr;
  lentOut = true;
  return static_cast<std::uint32_t*>(surface->pixels);
}

ExplorerEvent nextExplorerEvent(int timeoutMs) {
  drain();
  if (pending.empty() && timeoutMs > 0 && waitForEvents(timeoutMs)) drain();
  if (toPresent) present(false);
  toPresent = false;
  if (pending.empty()) return {};
  const ExplorerEvent next = pending.front();
  pending.pop_front();
  return next;
}

void closeExplorerScreen() {
  SDL_SetEventFilter(nullptr, nullptr);
  stopWatchingX11Input();
  stopWatchingForLostDisplay();
  if (font) TTF_CloseFont(font);
  font = nullptr;
  shownPixels = nullptr;
  lentOut = false;
  if (window) SDL_DestroyWindow(window);
  window = nullptr;
  TTF_Quit();
  SDL_Quit();
}
