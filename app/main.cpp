// trimaze: a top-down view of a visibility sweep through a triangle maze.
// Reads "world.txt" from the current folder, or the world file it is given.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/frame.h"
#include "app/startup.h"
#include "generated/version.h"
#include "view/sweep_choice.h"

namespace {

const char* const help = "usage: trimaze [FILE]\n"
                         "       trimaze --sweep=sound [FILE]\n"
                         "\n"
                         "Shows a visibility sweep through a maze whose floor is a mesh of triangles, seen\n"
                         "from above. Reads the maze from FILE, or from world.txt in the current folder,\n"
                         "and draws it in a window: the triangles the sweep reaches from the eye filled\n"
                         "dark grey, and the walls it meets sampled as light magenta columns.\n"
                         "\n"
                         "keys: 8 2 4 6 move the eye up, down, left and right (keypad or top row);\n"
                         "q quits, as does closing the window.\n"
                         "\n"
                         "  --sweep=sound  run the sound sweep instead of the designed one, which can miss\n"
                         "                 a visible triangle (trimaze-tool coverage shows where); the\n"
                         "                 window's title says which runs. --sweep=designed is the default\n"
                         "  -h, --help     this text\n"
                         "  --version      the version\n"
                         "\n"
                         "exit status: 0 when ended with q, 1 for a world or screen that cannot be used,\n"
                         "2 for wrong usage\n";

// The help, and where the bundled worlds are on this machine.
bool printHelp() {
  if (std::fputs(help, stdout) < 0) return false;
  if (const char* folder = bundledWorldsFolder())
    return std::printf("\nbundled worlds: %s (for example trimaze %s/demo/world.txt)\n", folder, folder) >= 0;
  return std::printf("\nbundled worlds: none found (an install puts them in %s)\n", TRIMAZE_WORLDS_DIR) >= 0;
}

// The message, with `named` quoted after it when given.
int usage(const char* message, const char* named = nullptr) {
  if (named)
    std::fprintf(stderr, "trimaze: %s \"%s\"\nTry 'trimaze --help'.\n", message, named);
  else
    std::fprintf(stderr, "trimaze: %s\nTry 'trimaze --help'.\n", message);
  return 2;
}

// Status 0 when all that was printed reached standard output, else 1 with a line.
int written(bool printed) {
  if (printed && std::fflush(stdout) == 0) return 0;
  std::fprintf(stderr, "trimaze: cannot write to standard output: %s\n", std::strerror(errno));
  return 1;
}

} // namespace

int main(int argc, char** argv) {
  const char* world = nullptr;
  for (int k = 1; k < argc; k++) {
    const char* word = argv[k];
    if (!std::strcmp(word, "--help") || !std::strcmp(word, "-h")) return written(printHelp());
    if (!std::strcmp(word, "--version")) return written(std::printf("trimaze %s\n", TRIMAZE_VERSION) >= 0);
    if (!std::strncmp(word, "--sweep=", 8)) {
      SweepKind kind = SweepKind::designed;
      if (!sweepKindNamed(word + 8, kind)) return usage("--sweep takes designed or sound");
      chooseSweep(kind);
      continue;
    }
    if (word[0] == '-' && word[1] != 0) return usage("unknown option", word);
    if (world) return usage("give one world file at most");
    world = word;
  }
  if (!world) world = "world.txt";
  const int status = startUp(world);
  if (status != 0) return status;
  displayLoop(world);
}
