#include "platform/sdl/sdl_keys.h"

namespace {

// A key with a console character of its own, delivered as that character.
int controlCharacter(SDL_Keycode key) {
  switch (key) {
  case SDLK_RETURN:
  case SDLK_KP_ENTER: return 13;
  case SDLK_ESCAPE: return 27;
  case SDLK_BACKSPACE: return 8;
  case SDLK_TAB: return 9;
  default: return -1;
  }
}

// A key the console delivers as 0 and then this scan code; -1 for none.
// Keypad keys stand for their cursor keys when they bring no digit.
int extendedCode(SDL_Keycode key) {
  switch (key) {
  case SDLK_UP:
  case SDLK_KP_8: return 72;
  case SDLK_DOWN:
  case SDLK_KP_2: return 80;
  case SDLK_LEFT:
  case SDLK_KP_4: return 75;
  case SDLK_RIGHT:
  case SDLK_KP_6: return 77;
  case SDLK_HOME:
  case SDLK_KP_7: return 71;
  case SDLK_END:
  case SDLK_KP_1: return 79;
  case SDLK_PAGEUP:
  case SDLK_KP_9: return 73;
  case SDLK_PAGEDOWN:
  case SDLK_KP_3: return 81;
  case SDLK_INSERT:
  case SDLK_KP_0: return 82;
  case SDLK_DELETE:
  case SDLK_KP_PERIOD: return 83;
  case SDLK_F11: return 133;
  case SDLK_F12: return 134;
  default: break;
  }
  if (key >= SDLK_F1 && key <= SDLK_F10) return 59 + (key - SDLK_F1);
  return -1;
}

bool isKeypadKey(SDL_Keycode key) { return (key >= SDLK_KP_1 && key <= SDLK_KP_0) || key == SDLK_KP_PERIOD; }

void translateKeyDown(const SDL_KeyboardEvent& k, int textFollows, KeyQueue& q) {
  const SDL_Keycode key = k.keysym.sym;
  const int control = controlCharacter(key);
  if (control >= 0) {
    pushKey(q, control);
    return;
  }
  // With Num Lock on, the text event that follows brings the digit.
  if (isKeypadKey(key) && textFollows) return;
  const int code = extendedCode(key);
  if (code < 0) return;
  pushKey(q, 0);
  pushKey(q, code);
}

void translateText(const SDL_TextInputEvent& text, KeyQueue& q) {
  // Only plain ASCII has a console character here; other text is dropped.
  for (const char* c = text.text; *c; c++) {
    const auto byte = static_cast<unsigned char>(*c);
    if (byte >= ' ' && byte < 127) pushKey(q, byte);
  }
}

} // namespace

void translateEvent(const SDL_Event& e, int textFollows, KeyQueue& q) {
  if (e.type == SDL_KEYDOWN) translateKeyDown(e.key, textFollows, q);
  if (e.type == SDL_TEXTINPUT) translateText(e.text, q);
}
