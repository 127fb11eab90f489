// The scripted screen and keyboard, for tests and tools: no window; keys
// come from a script, and every frame the program shows is kept.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics.h"

using Frame = std::array<std::uint8_t, screenWidth * screenHeight>;

// The colour at (x, y) of a frame; precondition: (x, y) is on the screen.
inline int framePixel(const Frame& f, int x, int y) { return f.data()[y * screenWidth + x]; }

// Thrown by kbhit when the script is used up and scriptEndsLoop is set:
// it unwinds a display loop that would otherwise wait for ever.
struct ScriptEnded {};

// Forgets the script and the frames; the screen counts as not yet opened.
void resetScript();
// Appends characters to be read as keys.
void scriptKeys(const std::string& characters);
// When set, kbhit throws ScriptEnded instead of reporting no key.
void scriptEndsLoop(bool ends);
// Whether each frame shown is kept for shownFrames (the default, for the
// tests); a program that only looks at the canvas turns it off, so that a
// long run of keys costs no memory. resetScript leaves it as it is.
void scriptKeepsFrames(bool keep);

int screenOpenCount();                   // times initgraph was called
const std::vector<Frame>& shownFrames(); // one per frame complete when keys were polled
Frame currentCanvas();                   // the canvas as it is now
