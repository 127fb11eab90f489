// SDL events in, console characters out, without a window.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/sdl/sdl_keys.h"

namespace {

// The event starts zeroed, so repeat and the other fields not set here are 0. Modifiers travel
// inside the event, which lets a case state Num Lock without a keyboard.
SDL_Event keyDown(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  return e;
}

SDL_Event repeated(SDL_Event e) {
  e.key.repeat = 1;
  return e;
}

SDL_Event text(const char* characters) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // Copies at most one byte less than the array holds, so the zeroed event still supplies the
  // closing NUL.
  std::strncpy(e.text.text, characters, sizeof e.text.text - 1);
  return e;
}

// Pops until nothing waits, so a surplus character shows in the result as well as a missing one.
// The cast keeps the zero lead byte, and F11's 0x85 compares equal to the same char in the table.
std::string drain(KeyQueue& q) {
  std::string s;
  while (keyWaiting(q)) s += static_cast<char>(popKey(q));
  return s;
}

struct Case {
  const char* name;
  SDL_Event event;
  // 1 where a separate text event is to bring the character, so the key-down must queue nothing:
  // keypad 8 with Num Lock expects an empty result.
  int textFollows;
  // Not a char pointer, since an extended key begins with a NUL: "\0H"s has length 2, while a
  // plain "\0H" would convert to an empty string.
  std::string characters;
};

TEST(SdlKeys, TranslatesEventsAsAConsoleDelivers) {
  using namespace std::string_literals;
  const Case cases[] = {
      {"a printable key arrives as its text", text("6"), 0, "6"},
      {"its key-down adds nothing", keyDown(SDLK_6), 1, ""},
      {"upper case as typed", text("Q"), 0, "Q"},
      {"non-ASCII text is dropped", text("\xc3\xa9"), 0, ""},
      {"Enter", keyDown(SDLK_RETURN), 0, "\r"},
      {"keypad Enter", keyDown(SDLK_KP_ENTER), 0, "\r"},
      {"Escape", keyDown(SDLK_ESCAPE), 0, "\x1b"},
      {"Backspace", keyDown(SDLK_BACKSPACE), 0, "\b"},
      {"Tab", keyDown(SDLK_TAB), 0, "\t"},
      {"Up", keyDown(SDLK_UP), 0, "\0H"s},
      {"Up held down repeats", repeated(keyDown(SDLK_UP)), 0, "\0H"s},
      {"Down", keyDown(SDLK_DOWN), 0, "\0P"s},
      {"Left", keyDown(SDLK_LEFT), 0, "\0K"s},
      {"Right", keyDown(SDLK_RIGHT), 0, "\0M"s},
      {"Home", keyDown(SDLK_HOME), 0, "\0G"s},
      {"End", keyDown(SDLK_END), 0, "\0O"s},
      {"Page Up", keyDown(SDLK_PAGEUP), 0, "\0I"s},
      {"Page Down", keyDown(SDLK_PAGEDOWN), 0, "\0Q"s},
      {"Insert", keyDown(SDLK_INSERT), 0, "\0R"s},
      {"Delete", keyDown(SDLK_DELETE), 0, "\0S"s},
      {"F1", keyDown(SDLK_F1), 0, "\0;"s},
      {"F10", keyDown(SDLK_F10), 0, "\0D"s},
      {"F11", keyDown(SDLK_F11), 0, "\0\x85"s},
      {"F12", keyDown(SDLK_F12), 0, "\0\x86"s},
      {"keypad 8 with Num Lock: the text brings the digit", keyDown(SDLK_KP_8, KMOD_NUM), 1, ""},
      {"keypad 8 without Num Lock is Up", keyDown(SDLK_KP_8), 0, "\0H"s},
      {"keypad 2 without Num Lock is Down", keyDown(SDLK_KP_2), 0, "\0P"s},
      {"keypad 4 without Num Lock is Left", keyDown(SDLK_KP_4), 0, "\0K"s},
      {"keypad 6 without Num Lock is Right", keyDown(SDLK_KP_6), 0, "\0M"s},
      {"keypad period without Num Lock is Delete", keyDown(SDLK_KP_PERIOD), 0, "\0S"s},
      {"keypad 5 without Num Lock is nothing", keyDown(SDLK_KP_5), 0, ""},
      {"a shift key alone is nothing", keyDown(SDLK_LSHIFT), 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyQueue q{};
    translateEvent(c.event, c.textFollows, q);
    EXPECT_EQ(drain(q), c.characters);
  }
}

TEST(SdlKeys, NoKeyIsLostHoweverManyWait) {
  KeyQueue q{};
  const int burst = 20000;
  // Even k sends 4 and odd k sends 6, so the queue must begin 4646 and hold 20001 characters once
  // q is added.
  for (int k = 0; k < burst; k++) translateEvent(text(k % 2 ? "6" : "4"), 0, q);
  translateEvent(text("q"), 0, q);
  const std::string got = drain(q);
  // Fatal, unlike the checks below, because back() on an empty string is undefined.
  ASSERT_EQ(got.size(), static_cast<size_t>(burst + 1));
  EXPECT_EQ(got.substr(0, 4), "4646");
  EXPECT_EQ(got.back(), 'q') << "the key after a burst is kept";
}

} // namespace
