// Characters waiting to be read, in the order the keyboard gave them.
#pragma once

constexpr int keyQueueSize = 256;

struct KeyQueue {
  unsigned char keys[keyQueueSize];
  int head; // next to read
  int count;
};

// Appends c; when the queue is full the key is dropped, as a full keyboard
// buffer drops it.
void pushKey(KeyQueue& q, int c);
int keyWaiting(const KeyQueue& q);
// Precondition: keyWaiting(q).
int popKey(KeyQueue& q);
