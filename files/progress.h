// How far long work has got, on one line of standard error that each
// report overwrites: only on a terminal (never into a pipe or a file), and
// only once the work has taken a second, so short work says nothing.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

class ProgressLine {
public:
  // what begins the line ("coverage"); unit names what is counted ("eyes").
  ProgressLine(std::string what, std::string unit);
  ~ProgressLine(); // clears the line when one was shown
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  // done of total; redrawn at most five times a second.
  void show(std::size_t done, std::size_t total);

private:
  std::string what_, unit_;
  bool terminal_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point started_, last_;
};
