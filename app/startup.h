// The start-up sequence before graphics: place the eye, read the world,
// link the triangles, reconcile the walls, reporting each stage.
#pragma once

#include "cli/command.h"

// trimaze's command line: a world file and the sweep to run.
extern const Command trimazeCommandLine;

// Returns 0 when the world is ready; otherwise prints why on standard
// error and returns the exit status to end with. fileName "-" reads
// standard input.
int startUp(const char* fileName);

// How messages and the window's title name fileName: "<stdin>" for "-".
const char* worldShownAs(const char* fileName);

// The folder of bundled worlds where this program runs: the installed one,
// else the source tree's it was built from; null when neither is there.
const char* bundledWorldsFolder();
