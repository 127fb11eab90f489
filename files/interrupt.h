// Ctrl+C (SIGINT) and SIGTERM while a command works. Once the handler is
// installed, either ends the program at once with one line and status 130,
// after removing the temporary file of every write not yet finished: no
// partial output is left behind, and none replaces a file. Work that can
// stop cleanly between its steps asks for the signal instead while a
// StopBetweenSteps lives; it then only sets stopAsked(), and a second
// signal ends the program at once as above.
#pragma once

// Installs the handler; programName begins the line it prints.
void endCleanlyOnInterrupt(const char* programName);

class StopBetweenSteps {
public:
  StopBetweenSteps();
  ~StopBetweenSteps();
  StopBetweenSteps(const StopBetweenSteps&) = delete;
  StopBetweenSteps& operator=(const StopBetweenSteps&) = delete;
};

// Whether a signal has asked the work to stop.
bool stopAsked();

// The temporary files the handler removes: hold returns a slot (or -1 when
// all are taken, the file then left to its writer), release frees it.
int holdTemporary(const char* path);
void releaseTemporary(int slot);
