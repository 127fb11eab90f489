// The display going away under the window: the X server ending, another
// program killing the connection or destroying the window. Left to the X
// library, each ends the process through exit(), whose atexit handlers
// then touch the dead connection and abort; here it ends at once with one
// line of the program's own and status 1.
#pragma once

#include <SDL.h>

// Before SDL_Init: a request refused at any time, even the replies SDL
// reads as it closes the display at exit, comes to this file's handler.
void hearRefusedRequestsToTheEnd();

// Watches window from now on, for the program named in the message. Does
// nothing unless SDL draws through X11.
void watchForLostDisplay(SDL_Window* window, const char* programName);

// Ends the program when e says the watched window was destroyed.
void checkLostDisplay(const SDL_Event& e);

// The program is closing the window itself: what the display says of it
// from now on no longer matters.
void stopWatchingForLostDisplay();

// Prints "PROGRAM: lost the graphics screen: why" and ends with status 1,
// without running exit handlers that would touch the display.
[[noreturn]] void lostDisplay(const char* why);
