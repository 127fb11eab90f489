// The page's title, for the page's screen (web_screen.cpp).
#pragma once

// A frame was put on the page: its title is due, if the title is asked for
// (takeScreenTitleFrom, title.h).
void pageFrameShown();
