/*
 * Keeps a fixed table of temporary file names for the signal handler to unlink, and a count of the
 * scopes that want to be asked before stopping. All of it is static storage, because the handler
 * can run between any two statements and may not allocate.
 */
#include "files/interrupt.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

namespace {

constexpr int slots = 8;
constexpr int longestPath = 4096;
char temporaries[slots][longestPath];
volatile sig_atomic_t held[slots];
volatile sig_atomic_t politeDepth = 0;
volatile sig_atomic_t asked = 0;
const char* program = "trimaze-tool";

void say(const char* text) {
  const ssize_t ignored = ::write(STDERR_FILENO, text, std::strlen(text));
  (void)ignored;
}

// Only async-signal-safe calls from here on.
void onSignal(int) {
  // Nothing sets asked back to 0, so a second signal ends the program even in a later
  // StopBetweenSteps.
  if (politeDepth > 0 && !asked) {
    asked = 1;
    return;
  }
  for (int k = 0; k < slots; k++)
    if (held[k]) ::unlink(temporaries[k]);
  say("\n");
  say(program);
  say(": stopped; no file was left half written\n");
  // _exit runs no destructors and flushes no stdio buffers, work a handler may not do.
  _exit(130);
}

} // namespace

void endCleanlyOnInterrupt(const char* programName) {
  program = programName;
  struct sigaction action {};
  action.sa_handler = onSignal;
  action.sa_flags = SA_RESTART; // a polite stop lets the write in hand finish
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

StopBetweenSteps::StopBetweenSteps() { politeDepth = politeDepth + 1; }

StopBetweenSteps::~StopBetweenSteps() { politeDepth = politeDepth - 1; }

bool stopAsked() { return asked != 0; }

int holdTemporary(const char* path) {
  // The terminating zero needs a byte too, so the longest name held has 4095 characters.
  if (std::strlen(path) >= longestPath) return -1;
  for (int k = 0; k < slots; k++) {
    if (held[k]) continue;
    std::strcpy(temporaries[k], path);
    held[k] = 1; // only once the name is whole
    return k;
  }
  return -1;
}

void releaseTemporary(int slot) {
  if (slot >= 0 && slot < slots) held[slot] = 0;
}
