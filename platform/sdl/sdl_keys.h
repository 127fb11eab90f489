// SDL key events turned into the characters a PC console delivers.
#pragma once

#include <SDL.h>

#include "platform/keyqueue.h"

// Adds the characters that event e stands for to q. textFollows tells
// whether the next queued event is the text input of this same key press:
// SDL reports a keypad key with Num Lock on both as a key-down and as text,
// and only one of the two may count.
void translateEvent(const SDL_Event& e, int textFollows, KeyQueue& q);
