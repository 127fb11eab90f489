/*
 * Redraws one terminal line in place by returning to its start, and erases it on destruction if it
 * was ever drawn.
 */
#include "files/progress.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

ProgressLine::ProgressLine(std::string what, std::string unit)
    : what_(std::move(what)), unit_(std::move(unit)), terminal_(::isatty(STDERR_FILENO) == 1),
      started_(std::chrono::steady_clock::now()), last_(started_) {}

ProgressLine::~ProgressLine() {
  if (shown_) std::fputs("\r\033[K", stderr);
}

void ProgressLine::show(std::size_t done, std::size_t total) {
  if (!terminal_) return;
  const auto now = std::chrono::steady_clock::now();
  // The first report waits only for the full second; the 200 ms gap counts from the last line
  // drawn.
  if (now - started_ < std::chrono::seconds(1) || (shown_ && now - last_ < std::chrono::milliseconds(200))) return;
  std::fprintf(stderr, "\r%s: %zu of %zu %s (%zu%%)", what_.c_str(), done, total, unit_.c_str(),
               done * 100 / std::max<std::size_t>(total, 1));
  std::fflush(stderr);
  shown_ = true, last_ = now;
}
