// The explorer window's keys and its close button read straight from the X
// queue, before SDL sees them. SDL's X11 driver looks through the whole
// queue at every key released (to tell a held key's repeats), so a backlog
// of n keys costs it some n² steps: seconds for a few tens of thousands,
// all of it before a close queued behind them is read. Here each costs one
// step, and a close anywhere in the queue is found at once. Does nothing
// unless SDL draws through X11.
#pragma once

#include <SDL.h>

#include <deque>

#include "platform/explorer_screen.h"

// A key as an explorer event, however it was read.
ExplorerEvent keyEvent(int key);

// From now on, for this window.
void watchX11Input(SDL_Window* window);
void stopWatchingX11Input();

// Moves the window's key presses, in order, into pending as explorer
// events; a close request anywhere in the queue clears pending and leaves
// only a close. Everything else stays queued for SDL, in order.
void takeX11Input(std::deque<ExplorerEvent>& pending);

// Waits up to timeoutMs for anything from the display, as SDL would wait
// for an event; false when nothing came. Only after watchX11Input found
// an X11 window (x11Watched()).
bool waitForX11(int timeoutMs);
bool x11Watched();
