// Work timed over and over, for figures that are ratios of medians taken in
// one run: the machine's speed varies from run to run, their ratio far less.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

// The median and the 90th percentile of a set of timings.
struct Spread {
  double median = 0, p90 = 0;
};

// Precondition: times is not empty. Sorts it.
inline Spread spreadOf(std::vector<double>& times) {
  std::sort(times.begin(), times.end());
  const auto at = [&](double q) {
    return times[std::min(times.size() - 1, static_cast<size_t>(q * static_cast<double>(times.size())))];
  };
  return {at(0.5), at(0.9)};
}

// Microseconds of one run of work.
template <typename Work> double microsecondsOf(Work& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::micro>(end - start).count();
}

// Microseconds of each of `times` (at least 1) runs of work.
template <typename Work> Spread timeEach(long times, Work work) {
  std::vector<double> us;
  us.reserve(static_cast<size_t>(times));
  for (long k = 0; k < times; k++) us.push_back(microsecondsOf(work));
  return spreadOf(us);
}
