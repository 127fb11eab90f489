// The explorer's events as a screen hands them over, for tests that drive it.
#pragma once

#include "platform/explorer_screen.h"

inline ExplorerEvent keyEvent(int code) {
  ExplorerEvent e;
  e.kind = ExplorerEvent::Kind::key;
  e.key = code;
  return e;
}

inline ExplorerEvent pointerEvent(ExplorerEvent::Kind kind, int x, int y) {
  ExplorerEvent e;
  e.kind = kind;
  e.x = x, e.y = y;
  return e;
}
