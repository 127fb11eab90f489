/*
 * Holds keys first in, first out, each cut to one byte, 0 to 255.
 */
#include "platform/keyqueue.h"

void pushKey(KeyQueue& q, int c) { q.keys.push_back(static_cast<unsigned char>(c)); }

int keyWaiting(const KeyQueue& q) { return q.keys.empty() ? 0 : 1; }

int popKey(KeyQueue& q) {
  const int c = q.keys.front();
  q.keys.pop_front();
  return c;
}
