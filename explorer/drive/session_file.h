// A session as its file: what an explorer was given (the eye it started
// from, the keys pressed first, then every event in order), written and
// read strictly, so that a file replays exactly as it reads or is refused
// with the line it stopped at.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/explorer_screen.h"
#include "world/world.h"

// The version the first line names ("trimaze-session 1"). A file of a later
// version is refused by name rather than read as something else.
constexpr int sessionFormat = 1;

// The most events a session holds: replayed at a few milliseconds a step,
// a minute or two of work, and its file and the digests a replay prints
// stay within the size of a world file.
constexpr std::size_t maxSessionEvents = 20000;

struct Session {
  Vec2D eye;
  std::string keys; // pressed before the first event, as typed
  std::vector<ExplorerEvent> events;
};

// The session as its file: the version, "eye X,Y", "keys K" when there are
// any, then a line an event ("key 110", "press 100 300", "seek 12", ...).
std::string sessionText(const Session& session);
std::string eventLine(const ExplorerEvent& event);

// Reads a session's file into out; "" when it reads, else why not (with the
// line it stopped at). Numbers must be whole words: the eye finite and on
// the map (each coordinate within what the canvas can place), the others
// integers, the mouse within the canvas's 16-bit range.
std::string readSession(const std::string& text, Session& out);
