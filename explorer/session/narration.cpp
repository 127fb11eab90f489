/*
 * Puts the explorer's state into words without changing it. narration gives one passage for the
 * playback's position: the whole frame, the moment before the first call, or the call just made,
 * whose sentence depends on how the sweep treated its edge. figures gives the same frame as a list
 * of name, value and explanation. Both read the stored record, truth and comparison and sweep
 * nothing themselves, so they are only as fresh as the frame in the Explorer.
 */
#include "explorer/session/narration.h"

#include <cmath>
#include <cstdio>

#include "explorer/session/playback.h"
#include "world/topology.h"

namespace {

// Only exactly 1 takes the singular: "0 walls", "1 wall", "2 walls".
std::string count(size_t k, const char* one, const char* many) {
  return std::to_string(k) + " " + (k == 1 ? one : many);
}

std::string depthText(int depth) {
  return depth == 0 ? "on the eye's own triangle" : count(static_cast<size_t>(depth), "edge", "edges") + " deep";
}

// The angle between the call's two bounds, seen from the eye: how wide the
// part of the view still to draw through this edge is.
double wedgeDegrees(Vec2D eyeAt, const SweepCall& call) {
  const double ax = double(call.sweepPoint.x) - eyeAt.x, ay = double(call.sweepPoint.y) - eyeAt.y;
  const double bx = double(call.clip.x) - eyeAt.x, by = double(call.clip.y) - eyeAt.y;
  // The cross product over the dot product gives the angle without normalising either arm, and
  // atan2 copes with a dot product of 0. The absolute value makes the order of the bounds
  // irrelevant, so the result lies in 0 to 180: arms (1, 0) and (1, 1) give 45.
  return std::atan2(std::fabs(ax * by - ay * bx), ax * bx + ay * by) * 180.0 / M_PI;
}

std::string openEdgeSentence(const FrameRecord& r, const SweepCall& call) {
  // Taken as a triangle's number without a check, so the edge must be open; callSentence sends
  // walls elsewhere.
  const int beyond = n[call.front.tIdx][call.front.eIdx];
  std::string said = "Looking through the open edge from " + pointText(edgeStart(call.front)) + " to " +
                     pointText(edgeEnd(call.front)) + " into triangle " + std::to_string(beyond) + ", " +
                     depthText(call.depth) + ": the view narrows to " + shortNumber(wedgeDegrees(r.eye, call)) +
                     " degrees";
  // Each case finishes the sentence begun above, so each must bring its own full stop.
  switch (call.how) {
  case SweepCase::split: return said + " and splits at the far corner, left part first.";
  case SweepCase::right: return said + "; its far corner is already passed, so only the right edge is followed.";
  case SweepCase::left:
    return said + "; its far corner lies past the view's right side, so only the left edge is followed.";
  default: return said + ".";
  }
}

// Whether triangle lies just across the edge the call turned away from (or
// further on, along the path the eye sees it by).
bool rightBeyond(const SweepCall& call, int triangle) {
  // Only these two cases leave an edge unfollowed. Following the right edge skips the left one,
  // and the other way round.
  if (call.how != SweepCase::right && call.how != SweepCase::left) return false;
  const Edge skipped = call.how == SweepCase::right ? getNewLeftEdge(call.front) : getNewRightEdge(call.front);
  // Looks just one triangle across. Anything further on gives false, and callSentence then says
  // "beyond" instead of "through".
  return n[skipped.tIdx][skipped.eIdx] == triangle;
}

// index counts from 0 and must be a call of this record; it is not checked here.
std::string callSentence(const Explorer& e, int index) {
  const SweepCall& call = e.frame.record.calls[static_cast<size_t>(index)];
  std::string said = call.how == SweepCase::wall ? "Wall from " + pointText(edgeStart(call.front)) + " to " +
                                                       pointText(edgeEnd(call.front)) + ", " + depthText(call.depth) +
                                                       ": " + count(call.columns.size(), "column", "columns") + "."
                                                 : openEdgeSentence(e.frame.record, call);
  // One call can lose several triangles, and each adds its own sentence.
  for (const LosingCall& l : e.frame.losing)
    if (l.call == index)
      said += " Triangle " + std::to_string(l.missed) + " lies " +
              (rightBeyond(call, l.missed) ? "through" : "beyond") +
              " the edge not followed: the eye can see it, but the sweep never fills it (missed).";
  return said;
}

std::string wholeFrameSentence(const Explorer& e) {
  size_t walls = 0;
  // The comparison adds 1 for a wall and 0 for any other call.
  for (const SweepCall& call : e.frame.record.calls) walls += call.how == SweepCase::wall;
  if (e.frame.record.triangle < 0) return "The eye stands in no triangle, so the sweep draws nothing but the map.";
  return "The whole frame: " + count(e.frame.record.calls.size(), "call", "calls") +
         " filled the triangles reached and " + "sampled " + count(walls, "wall", "walls") + " as " +
         count(e.frame.columns.size(), "column", "columns") + ". Press s or space to watch it call by call.";
}

} // namespace

std::string narration(const Explorer& e) {
  // Tested before the step, since the step's number means nothing while the whole frame is shown.
  if (!e.playback.stepping) return wholeFrameSentence(e);
  if (e.playback.step == 0)
    return "Before the first call: nothing is filled yet. Press n for one call, or space to play.";
  // Step 1 has made one call, index 0, so the call just made is always one below the step.
  return callSentence(e, e.playback.step - 1);
}

// The order here is the order of the list. Guards appear only when there were some, which shifts
// the later entries by one, so find a figure by its name, not its position.
std::vector<Figure> figures(const Explorer& e) {
  const FrameRecord& r = e.frame.record;
  int visible = 0;
  // The flags are summed as numbers, so a seen triangle must hold exactly 1.
  for (const char seen : e.frame.truth.visible) visible += seen;
  const int calls = static_cast<int>(r.calls.size());
  std::vector<Figure> shown = {
      {"eye", pointText(r.eye), "where the eye stands, in the world file's units"},
      {"triangle", r.triangle < 0 ? "none" : std::to_string(r.triangle),
       "the triangle the eye stands in; the sweep starts from its three edges"},
      {"calls", std::to_string(calls),
       "how many times the sweep looked at an edge: each call fills one triangle, then samples the edge if it is a "
       "wall or looks on through it if it is open"},
      {"columns", std::to_string(e.frame.columns.size()),
       "wall samples: the points where a first-person view would draw a column of wall"},
  };
  if (r.guards)
    shown.push_back({"guards", std::to_string(r.guards),
                     "times a safety limit cut the sweep short; only a broken mesh reaches one"});
  // Each note in brackets hangs on a flag of its own. A truth cut short can only have missed
  // triangles, so its count is a lower bound.
  shown.insert(shown.end(),
               {{"visible", std::to_string(visible) + " of " + std::to_string(e.frame.truth.visible.size()),
                 "triangles the eye truly sees, worked out exactly and apart from the sweep" +
                     std::string(e.frame.truth.complete ? "" : " (cut short on this world: a lower bound)")},
                {"missed", std::to_string(e.frame.comparison.missed.size()),
                 "triangles the eye sees that the sweep never fills: they stay black in the frame"},
                {"over-filled", std::to_string(e.frame.comparison.overfilled.size()),
                 "triangles the sweep fills that the eye cannot see"},
                {"unseen", std::to_string(e.frame.comparison.unseenColumns.size()),
                 "columns drawn on walls the eye cannot see from where it stands" +
                     std::string(e.frame.comparison.complete ? "" : " (not every column judged on this world)")}});
  shown.push_back({"bare walls", std::to_string(e.frame.bare.walls.size()),
                   "walls the eye sees that get no column where it sees them: a first-person view would leave a "
                   "gap there" +
                       std::string(e.frame.bare.complete ? "" : " (not every column judged: an upper bound)")});
  // Indexed by the value of SweepView, so the names must stay in the order of its enumerators.
  const char* sweeps[] = {"designed", "sound", "both"};
  std::string sweep = sweeps[static_cast<int>(e.shown.sweep)];
  // The sound sweep is the second of the pair compared, so its extra fills are in onlySecondFills.
  // With 3 and 1 the text reads "both (3 filled only by the sound one, 1 only by the designed)".
  if (e.shown.sweep == SweepView::both)
    sweep += " (" + std::to_string(e.frame.difference.onlySecondFills.size()) + " filled only by the sound one, " +
             std::to_string(e.frame.difference.onlyFirstFills.size()) + " only by the designed)";
  shown.push_back({"sweep", sweep,
                   "which sweep draws the frame: the designed one (trimaze's own), the sound one (which misses "
                   "nothing), or both, with where they differ marked"});
  shown.push_back(
      {"step", e.playback.stepping ? std::to_string(e.playback.step) + " of " + std::to_string(calls) : "whole frame",
       "how many of the frame's calls are shown: the picture as the sweep left it after that many"});
  // The playback's speed is an index into playSpeeds, not a rate, so it is looked up before being
  // shown.
  shown.push_back({"speed", std::to_string(playSpeeds[e.playback.speed]) + " calls a second",
                   "how fast play (space) goes through the calls"});
  return shown;
}
