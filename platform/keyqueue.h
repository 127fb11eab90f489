// Characters waiting to be read, in the order the keyboard gave them.
#pragma once

#include <deque>

// Unbounded while memory lasts: a burst of keys faster than frames are
// drawn is worked through in full, and a "q" at its end is never lost.
struct KeyQueue {
  std::deque<unsigned char> keys;
};

void pushKey(KeyQueue& q, int c);
int keyWaiting(const KeyQueue& q);
// Precondition: keyWaiting(q).
int popKey(KeyQueue& q);
