// explore: the sweep of any eye, call by call, against the truth, in a window.
#include <string>

#include "explorer/run.h"
#include "platform/png.h"
#include "tools/tool.h"
#include "view/draw.h"

namespace {

const char* const exploreHelp =
    "usage: trimaze-tool explore [FILE] [--eye X,Y] [--sweep S] [--keys KEYS] [--snapshot OUT.png]\n"
    "\n"
    "Opens a window on FILE (default world.txt, - for standard input) showing the\n"
    "frame trimaze draws, with the eye anywhere and the sweep taken apart:\n"
    "  drag with the left button   the eye follows the mouse\n"
    "  8 2 4 6, arrows             move the eye by 2; Home puts it back at the start\n"
    "  n ] / b [ / e End / s       step mode: a call forward, back, to the end; on or off\n"
    "  t                           the truth: the region the eye sees, missed and\n"
    "                              over-filled triangles, columns it cannot see\n"
    "  x                           the sweep: designed, sound, or both (differences\n"
    "                              hatched: violet only sound, tan only designed)\n"
    "  v                           edit: drag a vertex, click an edge to wall or open it\n"
    "  u / r                       undo / redo an edit\n"
    "  h ? F1                      the keys;   q Escape: quit\n"
    "Below the map a panorama shows each wall sample at its angle around the eye, as\n"
    "tall as it is near; the status lines give the eye, its triangle, the calls and\n"
    "columns, the step, and the counts against the truth.\n"
    "\n"
    "  --eye X,Y    start the eye at X,Y instead of 15,55 (a negative X needs --eye=X,Y)\n"
    "  --sweep S    start with the designed sweep (the default), the sound one, or both\n"
    "  --keys KEYS  press these keys first (s n b e t ... as above; q ends there)\n"
    "  --snapshot OUT.png\n"
    "               write the picture the window would show (map, layers, panorama;\n"
    "               no text) as an RGB PNG instead of opening a window\n"
    "\n"
    "The status lines are in DejaVu Sans Mono; TRIMAZE_FONT names another font file.\n";

} // namespace

int exploreCommand(const std::vector<std::string>& words) {
  if (printedHelp(words, exploreHelp)) return 0;
  const Arguments args = parseArguments(words, {"--eye", "--sweep", "--keys", "--snapshot"}, {});
  const Vec2D start = args.has("--eye") ? parsePoint(args.get("--eye", ""), "--eye") : Vec2D(15, 55);
  // The sweep is where x presses take a fresh explorer: designed, sound, both.
  const std::string sweep = args.get("--sweep", "designed");
  if (sweep != "designed" && sweep != "sound" && sweep != "both")
    throw UsageError{"--sweep takes designed, sound or both, not \"" + sweep + "\""};
  const std::string keys = std::string(sweep == "designed" ? ""
                                       : sweep == "sound"  ? "x"
                                                           : "xx") +
                           args.get("--keys", "");
  const std::string path = worldPath(args);
  loadWorldFile(path);
  graphicsMode(); // the program's canvas, drawn into off screen
  if (args.has("--snapshot")) {
    const Image image = explorerSnapshot(shownName(path), start, keys);
    const std::string failed =
        writeRgbPng(args.get("--snapshot", "").c_str(), image.pixels.data(), image.width, image.height);
    if (!failed.empty()) throw ToolError{failed};
    return 0;
  }
  const std::string error = runExplorer(shownName(path), start, keys);
  if (!error.empty()) throw ToolError{"cannot open the graphics screen: " + error};
  return 0;
}
