// The screen's caption, where a backend has one: the window's title, the
// page's title. Nothing that is drawn depends on it.
#pragma once

void setScreenTitle(const char* caption);

// For a screen that shows its caption only now and then (the page's tab,
// at most once a second): instead of being given one with every frame, it
// asks caption() for it whenever it is about to show one, and once more as
// the program ends. Precondition: a frame has been drawn, so that what
// caption() reads is made before this and outlives its last call. Only the
// page's backend has it.
void takeScreenTitleFrom(const char* (*caption)());
