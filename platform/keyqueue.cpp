#include "platform/keyqueue.h"

void pushKey(KeyQueue& q, int c) {
  if (q.count == keyQueueSize) return;
  q.keys[(q.head + q.count) % keyQueueSize] = static_cast<unsigned char>(c);
  q.count++;
}

int keyWaiting(const KeyQueue& q) { return q.count > 0 ? 1 : 0; }

int popKey(KeyQueue& q) {
  const int c = q.keys[q.head];
  q.head = (q.head + 1) % keyQueueSize;
  q.count--;
  return c;
}
