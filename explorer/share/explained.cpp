/*
 * Turns an explorer into a captioned picture, or into a run of such pictures that share one colour
 * table. captionOf words the step and the figures, explainedPicture sets that line under the
 * composed map and panorama, and explainedSteps calls explainedPicture for each step it takes.
 * Between those pictures only the playback changes; the frame stays as recorded. PaletteMaker then
 * turns the pixels into indices, adding colours to its table as they come.
 */
#include "explorer/share/explained.h"

#include <algorithm>
#include <unordered_map>

#include "explorer/session/compose.h"
#include "explorer/session/narration.h"
#include "explorer/share/small_font.h"

namespace {

std::string figure(const std::vector<Figure>& all, const char* name) {
  for (const Figure& f : all)
    if (f.name == name) return f.value;
  return "";
}

// Indices for colours as they come, the first 256 each its own; any after
// those take the nearest of them.
class PaletteMaker {
public:
  std::uint8_t indexOf(std::uint32_t rgb) {
    if (const auto known = index_.find(rgb); known != index_.end()) return known->second;
    // k is the place the next line pushes the colour to, so both lines must test the same size. At
    // most 256 entries keep every index within a byte.
    const std::uint8_t k = colours.size() < 256 ? static_cast<std::uint8_t>(colours.size()) : nearest(rgb);
    if (colours.size() < 256) colours.push_back(rgb);
    // Stored for a nearest match too, so the search runs once for each such colour, not once a
    // pixel.
    index_.emplace(rgb, k);
    return k;
  }
  std::vector<std::uint32_t> colours;

private:
  std::uint8_t nearest(std::uint32_t rgb) const {
    long best = -1;
    std::uint8_t found = 0;
    for (size_t k = 0; k < colours.size(); k++) {
      long d = 0;
      for (int shift = 0; shift <= 16; shift += 8) {
        const long a = (rgb >> shift) & 255, b = (colours[k] >> shift) & 255;
        d += (a - b) * (a - b);
      }
      // The distance is squared and summed over the three channels; a tie keeps the lower index.
      if (best < 0 || d < best) best = d, found = static_cast<std::uint8_t>(k);
    }
    return found;
  }
  std::unordered_map<std::uint32_t, std::uint8_t> index_;
};

} // namespace

std::string captionOf(const Explorer& e) {
  const std::vector<Figure> all = figures(e);
  const int calls = callCount(e.frame);
  const std::string step = e.playback.stepping
                               ? "step " + std::to_string(e.playback.step) + " of " + std::to_string(calls)
                               : "the whole frame, " + std::to_string(calls) + " calls";
  const char* sweep = e.shown.sweep == SweepView::designed ? "designed"
                      : e.shown.sweep == SweepView::sound  ? "sound"
                                                           : "both sweeps";
  const std::string truth = "visible " + figure(all, "visible") + ", missed " + figure(all, "missed") +
                            ", over-filled " + figure(all, "over-filled") + ", unseen " + figure(all, "unseen");
  const std::string eye = " | eye " + figure(all, "eye");
  const std::string rest = " | " + truth + " | " + sweep;
  // As much of the eye's place as the picture's width holds in the small font.
  for (const std::string& where : {eye + ", triangle " + figure(all, "triangle"), eye}) {
    std::string caption = step;
    caption.append(where).append(rest);
    // The caption is drawn 4 pixels in, so 8 leaves the same margin at both ends.
    if (smallTextWidth(caption) <= mapWidth - 8) return caption;
  }
  return step + rest;
}

Image explainedPicture(const Explorer& e) {
  const Image shown = composeExplorer(e, ExplorerParts::mapAndPanorama).image;
  Image picture(mapWidth, explainedHeight);
  std::copy(shown.pixels.begin(), shown.pixels.end(), picture.pixels.begin());
  drawSmallText(picture, 4, pictureHeight + (captionHeight - smallGlyphHeight) / 2, captionOf(e), captionRgb);
  return picture;
}

ExplainedSteps explainedSteps(const Explorer& e, int from, int to, int every) {
  Explorer stepped = e;
  const int calls = callCount(e.frame);
  // from is clamped first because it is the lower bound for to: with 20 calls, 25 to 10 becomes 20
  // to 20, one frame. An every below 1 would keep the loop from ending.
  from = std::clamp(from, 0, calls), to = std::clamp(to, from, calls), every = std::max(every, 1);
  ExplainedSteps steps;
  // One palette for all the frames, so an index means the same colour in each.
  PaletteMaker palette;
  const auto take = [&](int step) {
    stepped.playback = Playback{true, step, false, e.playback.speed};
    const Image picture = explainedPicture(stepped);
    std::vector<std::uint8_t> frame(picture.pixels.size());
    for (size_t k = 0; k < frame.size(); k++) frame[k] = palette.indexOf(picture.pixels[k]);
    steps.frames.push_back(std::move(frame));
  };
  for (int step = from; step <= to; step += every) take(step);
  // Steps 0 to 20 by 6 take 0, 6, 12 and 18; the remainder of 2 then adds 20. With no remainder
  // the loop has already taken to.
  if ((to - from) % every) take(to);
  steps.colours = palette.colours;
  return steps;
}
