// Giving the browser its turn, for the page's screens: the program sleeps
// until the page puts something in its queue and calls Module.wake, or ms
// have passed. A run the page has replaced is never resumed.
#pragma once

// queue: the name of the Module's array the page fills ("keys", "events").
void waitForPage(const char* queue, int ms);
