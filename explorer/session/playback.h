// Moving through the calls of the frame shown: a step at a time, to either
// end, to a chosen call, or played at a chosen speed.
#pragma once

#include <vector>

#include "explorer/record/swept_frame.h"

// Calls a second when playing, slowest first.
constexpr int playSpeeds[] = {1, 2, 5, 10, 20, 50, 100};
constexpr int playSpeedCount = sizeof playSpeeds / sizeof playSpeeds[0];
constexpr int defaultPlaySpeed = 3; // 10 calls a second

struct Playback {
  bool stepping = false; // showing the frame after `step` calls, 0 .. calls
  int step = 0;
  bool playing = false;
  int speed = defaultPlaySpeed; // an index into playSpeeds
};

// How many calls the picture shows: the step, or every call outside step mode.
int shownStep(const Playback& playback, int calls);

// Step mode at call `to` (clamped to 0 .. calls); stops playing at either end.
void seekTo(Playback& playback, int calls, int to);
void stepBy(Playback& playback, int calls, int by);
// Space: plays from where the steps are (from the start when at the end or
// not stepping), or pauses.
void togglePlay(Playback& playback, int calls);
// One call forward while playing; at the end playing stops.
void playOneCall(Playback& playback, int calls);
void changeSpeed(Playback& playback, int by);
// Milliseconds between two calls at the speed chosen.
int playIntervalMs(const Playback& playback);
// Step mode at the next losing call after the current step (the step that
// shows that call made), round to the first; false when there is none.
bool seekNextMiss(Playback& playback, int calls, const std::vector<LosingCall>& losing);
