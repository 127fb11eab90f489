// A session (session_file.h) replayed without a screen, with a digest of
// what each step shows, and recorded as a window is given it. A session
// recorded once is a regression test: replayed by a later build, the first
// step whose digest differs is where the two part.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "explorer/drive/session_file.h"
#include "files/safe_file.h"

// One step of a replay: the event, as its file writes it, and a digest of
// the picture and the view after it.
struct StepDigest {
  std::string event;
  std::string digest; // 16 hex digits
};

// Precondition: the world is linked and the canvas is open. The first step
// is the start, after the keys. With last, the explorer as the session
// leaves it is put there. goOn, when given, is told the steps done of all
// after each, and ends the replay early by returning false.
struct Explorer;
using ReplayGoesOn = std::function<bool(std::size_t done, std::size_t steps)>;
std::vector<StepDigest> replaySession(const std::string& worldName, const Session& session, Explorer* last = nullptr,
                                      const ReplayGoesOn& goOn = {});

// Writes the session into file as it is given, event by event, each line
// flushed as it comes: if the window ends in a way that leaves no time to
// finish the file, what it was given is in the file's temporary beside the
// target. Null file: nothing is recorded.
class SessionRecorder {
public:
  SessionRecorder(SafeFile* file, Vec2D eye, const std::string& keys);
  void record(const ExplorerEvent& event);
  // Why recording stopped (a write failed, or the session is full), or "".
  const std::string& failure() const { return failure_; }
  // It stopped because the session is full: what it holds is a whole session.
  bool full() const { return full_; }

private:
  void write(const std::string& text);
  SafeFile* file_;
  std::size_t events_ = 0;
  bool full_ = false;
  std::string failure_;
};
