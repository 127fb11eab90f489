// The screen's caption, where a backend has one: the window's title, the
// page's title. Nothing that is drawn depends on it.
#pragma once

void setScreenTitle(const char* caption);
