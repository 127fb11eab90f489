// For a screen whose keys arrive as the browser's events (the page): there
// the program cannot wait for a key without the browser waiting with it,
// painting nothing and delivering no key. So instead of waiting, it hands
// over what it does with the keys that have arrived, and returns to the
// browser.
#pragma once

// Runs turn() whenever keys arrive from now on, each time after the keys
// are queued, so that kbhit() and getch() (graphics.h) find them. Ends the
// call it was made from and goes back to the browser without ending the
// program: the program ends when a turn ends it. A turn must not call
// getch() unless kbhit() said a key is waiting.
[[noreturn]] void takeKeysInTurns(void (*turn)());
