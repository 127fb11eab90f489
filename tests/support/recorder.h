// Records what the sweep tells its observer, call by call.
#pragma once

#include <vector>

#include "view/sweep.h"

struct RecordedCall {
  Edge front;
  Vec2D clipVec;
  int depth;
  SweepCase how;
  std::vector<Vec2D> columns;
};

struct RecordedGuard {
  SweepGuard which;
  Edge front;
  int depth;
};

struct SweepRecord {
  std::vector<RecordedCall> calls;
  std::vector<RecordedGuard> guards;
  int columnCount() const;
};

// Installs an observer that records into record until the Recording ends.
class Recording {
public:
  explicit Recording(SweepRecord& record);
  ~Recording();
  Recording(const Recording&) = delete;
  Recording& operator=(const Recording&) = delete;

private:
  SweepObserver observer_;
};

// Draws one whole frame from `from` on a freshly opened scripted screen and
// records its sweep.
SweepRecord recordFrame(Vec2D from);
