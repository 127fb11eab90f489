// trimaze: a top-down view of a visibility sweep through a triangle maze.
// Takes no arguments; reads "world.txt" from the current folder.
#include "app/frame.h"
#include "app/startup.h"

int main() {
  const int status = startUp("world.txt");
  if (status != 0) return status;
  displayLoop();
}
