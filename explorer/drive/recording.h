// A session: what an explorer was given (the eye it started from, the keys
// pressed first, then every event in order) as a file of its own format,
// and its replay without a screen, with a digest of what each step shows.
// A session recorded once is a regression test: replayed by a later build,
// the first step whose digest differs is where the two part.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/explorer_screen.h"
#include "world/world.h"

// The version the first line names ("trimaze-session 1"). A file of a later
// version is refused by name rather than read as something else.
constexpr int sessionFormat = 1;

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
// line it stopped at).
std::string readSession(const std::string& text, Session& out);

// One step of a replay: the event, as its file writes it, and a digest of
// the picture and the view after it.
struct StepDigest {
  std::string event;
  std::string digest; // 16 hex digits
};

// Precondition: the world is linked and the canvas is open. The first step
// is the start, after the keys. With last, the explorer as the session
// leaves it is put there.
struct Explorer;
std::vector<StepDigest> replaySession(const std::string& worldName, const Session& session, Explorer* last = nullptr);

// Writes the session to a file as it is given, event by event, so that a
// window closed in any way leaves what it was given. Null file: nothing.
class SessionRecorder {
public:
  SessionRecorder(std::FILE* file, Vec2D eye, const std::string& keys);
  void record(const ExplorerEvent& event);

private:
  std::FILE* file_;
};
