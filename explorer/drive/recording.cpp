/*
 * Replays a session by feeding its events to an explorer and taking a digest after each, and
 * writes a session out while it is being made. Both sides share one text form for an event, so a
 * step's label in a replay reads like its line in the recorded file.
 */
#include "explorer/drive/recording.h"

#include <cstdint>
#include <cstdio>

#include "explorer/session/compose.h"
#include "explorer/session/session.h"
#include "explorer/share/snapshot.h"

namespace {

// FNV-1a over bytes: a digest that any build computes the same, for telling
// two steps apart, not for secrecy.
void mix(std::uint64_t& h, const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t k = 0; k < size; k++) h = (h ^ bytes[k]) * 0x100000001b3ULL;
}

std::string digestOf(const Explorer& e) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  const ExplorerPicture picture = composeExplorer(e, ExplorerParts::mapAndPanorama);
  mix(h, picture.image.pixels.data(), picture.image.pixels.size() * sizeof(std::uint32_t));
  const std::string state = explorerState(e);
  // Carries on from the picture's hash, so a change in either the pixels or the state text alters
  // the digest.
  mix(h, state.data(), state.size());
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

} // namespace

std::vector<StepDigest> replaySession(const std::string& worldName, const Session& s, Explorer* last,
                                      const ReplayGoesOn& goOn) {
  Explorer e = startExplorer(worldName, s.eye);
  std::vector<StepDigest> steps;
  if (!pressKeys(e, s.keys)) return {{"the keys end it", digestOf(e)}};
  steps.push_back({"start", digestOf(e)});
  for (const ExplorerEvent& event : s.events) {
    // Asked before the next event is handled, so stopping here keeps every step already done. The
    // 1 added is the start step.
    if (goOn && !goOn(steps.size(), s.events.size() + 1)) break;
    const bool goesOn = handleEvent(e, event);
    // The event that ends the session gets its digest too, before the loop is left.
    steps.push_back({eventLine(event), digestOf(e)});
    if (!goesOn) break;
  }
  if (last) *last = std::move(e);
  return steps;
}

SessionRecorder::SessionRecorder(SafeFile* file, Vec2D eye, const std::string& keys) : file_(file) {
  // With no events yet this writes only the head, to which record() appends lines.
  write(sessionText(Session{eye, keys, {}}));
}

void SessionRecorder::write(const std::string& text) {
  // After the first failure nothing more is written, so no later event can follow a gap.
  if (!file_ || !failure_.empty()) return;
  if (!file_->write(text) || !file_->flush()) failure_ = file_->reason();
}

void SessionRecorder::record(const ExplorerEvent& event) {
  if (!file_ || !failure_.empty()) return;
  // readSession refuses a session with one event more than this, so the extra event is left out
  // and the file stays readable.
  if (events_ == maxSessionEvents) {
    failure_ = "it holds " + std::to_string(maxSessionEvents) + " events, the most a session holds";
    full_ = true;
    return;
  }
  events_++;
  write(eventLine(event) + "\n");
}
