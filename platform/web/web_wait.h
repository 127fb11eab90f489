// Giving the browser its turn, for the explorer's screen on the page (the
// page's own loop goes back to the browser instead, key_turns.h): the
// program sleeps until the page puts something in its queue and calls
// Module.wake, or ms have passed. A run the page has replaced is never
// resumed.
#pragma once

// queue: the name of the Module's array the page fills ("keys", "events").
// ms: at most this long; 0 or less: until the page wakes it.
void waitForPage(const char* queue, int ms);
