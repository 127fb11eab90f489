/*
 * Keeps the step the explorer shows and moves it by hand, by play or to the next lost triangle.
 * Moves go through seekTo, which clamps the step to 0 .. calls. Step k shows the first k calls, so
 * the call with index k appears at step k + 1.
 */
#include "explorer/playback.h"

#include <algorithm>

#include "world/topology.h"

namespace {

// The edge a call looked at but did not follow: the left one when it went
// right, the right one when it went left.
bool turnedAwayFrom(const SweepCall& call, Edge& skipped) {
  if (call.how == SweepCase::right)
    skipped = getNewLeftEdge(call.front);
  else if (call.how == SweepCase::left)
    skipped = getNewRightEdge(call.front);
  else
    return false;
  return skipped.tIdx >= 0;
}

} // namespace

std::vector<LosingCall> losingCalls(const FrameRecord& record, const std::vector<int>& missed) {
  std::vector<char> isMissed(static_cast<size_t>(std::max(tCount, 0)), 0);
  for (const int m : missed)
    if (m >= 0 && m < tCount) isMissed[static_cast<size_t>(m)] = 1;
  std::vector<LosingCall> losing;
  for (size_t k = 0; k < record.calls.size(); k++) {
    Edge skipped;
    if (!turnedAwayFrom(record.calls[k], skipped)) continue;
    const int beyond = n[skipped.tIdx][skipped.eIdx];
    // A call loses a triangle when the edge it skipped is no wall and a missed triangle lies
    // beyond it.
    if (beyond >= 0 && !w[skipped.tIdx][skipped.eIdx] && isMissed[static_cast<size_t>(beyond)]) {
      losing.push_back({static_cast<int>(k), beyond});
      isMissed[static_cast<size_t>(beyond)] = 0; // the first call that lost it
    }
  }
  return losing;
}

int shownStep(const Playback& p, int calls) { return p.stepping ? p.step : calls; }

void seekTo(Playback& p, int calls, int to) {
  p.stepping = true;
  p.step = std::max(0, std::min(calls, to));
  if (p.step == calls) p.playing = false;
}

void stepBy(Playback& p, int calls, int by) {
  // Outside step mode the count starts from 0, so one step forward shows the first call.
  if (!p.stepping) p.step = 0;
  seekTo(p, calls, p.step + by);
  p.playing = false;
}

void togglePlay(Playback& p, int calls) {
  if (p.playing) {
    p.playing = false;
    return;
  }
  // Play starts over from no calls when not stepping or already at the end; otherwise it resumes.
  if (!p.stepping || p.step >= calls) seekTo(p, calls, 0);
  p.playing = calls > 0;
}

void playOneCall(Playback& p, int calls) {
  if (!p.playing) return;
  seekTo(p, calls, p.step + 1);
}

void changeSpeed(Playback& p, int by) { p.speed = std::max(0, std::min(playSpeedCount - 1, p.speed + by)); }

int playIntervalMs(const Playback& p) { return 1000 / playSpeeds[p.speed]; }

bool seekNextMiss(Playback& p, int calls, const std::vector<LosingCall>& losing) {
  if (losing.empty()) return false;
  const int current = shownStep(p, calls);
  // The first loss is the fallback, so the search wraps: with losses at steps 4 and 10, step 4
  // goes to 10 and step 10 back to 4. losing must be in call order, as losingCalls returns it.
  int to = losing.front().call + 1;
  for (const LosingCall& l : losing)
    if (l.call + 1 > current) {
      to = l.call + 1;
      break;
    }
  seekTo(p, calls, to);
  p.playing = false;
  return true;
}
