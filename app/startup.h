// The start-up sequence before graphics: place the eye, read the world,
// link the triangles, reconcile the walls, reporting each stage.
#pragma once

// Returns 0 when the world is ready; otherwise prints why on standard
// error and returns the exit status to end with.
int startUp(const char* fileName);
