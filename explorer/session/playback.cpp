/*
 * Moves a Playback through one frame's calls. A step counts the calls made, so the call at index k
 * shows at step k + 1. Moves end in seekTo, which turns step mode on and keeps the step within 0
 * and calls; callers then settle whether playing goes on.
 */
#include "explorer/session/playback.h"

#include <algorithm>

int shownStep(const Playback& p, int calls) { return p.stepping ? p.step : calls; }

void seekTo(Playback& p, int calls, int to) {
  p.stepping = true;
  p.step = std::max(0, std::min(calls, to));
  if (p.step == calls) p.playing = false;
}

void stepBy(Playback& p, int calls, int by) {
  if (!p.stepping) p.step = 0;
  seekTo(p, calls, p.step + by);
  p.playing = false;
}

void togglePlay(Playback& p, int calls) {
  if (p.playing) {
    p.playing = false;
    return;
  }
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
  // Losing calls 3 and 7 show at steps 4 and 8: from 4 this goes to 8, from 8 back to 4.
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
