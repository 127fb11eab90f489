// render and trace: one frame, as the program would draw it.
#include <cstdio>
#include <string>

#include "app/frame.h"
#include "app/navigation.h"
#include "canvas/canvas.h"
#include "explorer/record/sweep_record.h"
#include "explorer/share/svg_frame.h"
#include "formats/gif.h"
#include "formats/png.h"
#include "platform/scripted.h"
#include "tools/tool.h"
#include "view/draw.h"
#include "view/sweep.h"
#include "world/locate.h"

namespace {

const char* const renderHelp =
    "usage: trimaze-tool render [FILE] [--eye X,Y] [--keys KEYS] [--sweep S] [-o OUT.png] [--scale N]\n"
    "                           [--svg] [--gif OUT.gif [--delay MS]]\n"
    "\n"
    "Writes the frame trimaze shows after starting on FILE (default world.txt, - for\n"
    "standard input) and reading the characters of KEYS one by one, as an 8-bit\n"
    "palette PNG of the 640 x 480 screen.\n"
    "\n"
    "  --eye X,Y    start the eye at X,Y instead of 15,55 (a negative X needs --eye=X,Y)\n"
    "  --keys KEYS  keys to press first: 8 2 4 6 move the eye; a q stops there\n"
    "  --sweep S    the sweep: designed (trimaze's own, the default) or sound\n"
    "  -o OUT.png   where to write the image (default frame.png, never written over;\n"
    "               - for standard output)\n"
    "  --scale N    write the image N times larger, 1 to 16 (default 1)\n"
    "  --svg        write the frame as an SVG picture instead (to -o, default frame.svg):\n"
    "               the map, the triangles filled, the columns and the eye as shapes\n"
    "  --gif OUT.gif\n"
    "               write the frames along the way instead, as an animated GIF: the\n"
    "               first frame, then one after each key of KEYS (the path of the eye),\n"
    "               each encoded as it is drawn: memory stays that of a few frames\n"
    "               (300 kB each) however many keys\n"
    "  --delay MS   how long the GIF shows each frame, 10 to 10000 (default 200)\n";

const char* const traceHelp =
    "usage: trimaze-tool trace [FILE] [--eye X,Y] [--keys KEYS] [--sweep S]\n"
    "\n"
    "Prints, as one JSON object, what the sweep of the frame did that trimaze shows\n"
    "after starting on FILE (default world.txt, - for standard input) and reading the\n"
    "characters of KEYS:\n"
    "  {\"eye\": [x, y], \"triangle\": ct,\n"
    "   \"calls\": [{\"depth\": d, \"edge\": [tIdx, eIdx], \"clip\": [x, y],\n"
    "              \"case\": \"wall\" | \"right\" | \"split\" | \"left\", \"columns\": [[x, y], ...]}, ...],\n"
    "   \"fills\": [tIdx, ...], \"guards\": [{\"guard\": \"samples\" | \"depth\" | \"calls\", \"edge\": [t, e], "
    "\"depth\": d}]}\n"
    "Calls come in the order they were made; \"columns\" appear on wall calls only.\n"
    "Numbers read back as the same 32-bit floats. triangle is -1, and calls empty, when\n"
    "the eye is in no triangle.\n"
    "\n"
    "  --eye X,Y    start the eye at X,Y instead of 15,55 (a negative X needs --eye=X,Y)\n"
    "  --keys KEYS  keys to press first: 8 2 4 6 move the eye; a q stops there\n"
    "  --sweep S    the sweep: designed (trimaze's own, the default) or sound\n";

// Loads the world, places the eye and draws the frame, telling observer.
void drawRequestedFrame(const Arguments& args, const SweepObserver* observer = nullptr) {
  // The set-up comes before the observer is hung in, so nothing it does is reported; a trace holds
  // the sweep of the final frame alone.
  setUpFrame(args);
  sweepObserver = observer;
  drawFrame();
  // The observer belongs to the caller and may be a local variable, as in traceCommand. Clearing
  // the global keeps later sweeps from calling through a pointer to something that is gone.
  sweepObserver = nullptr;
}

// The eye's path as an animation: the first frame, then the frame after
// each key, as the program draws them, each encoded as soon as it is drawn.
int writePathGif(const Arguments& args, int delayMs) {
  // The set-up would apply --keys before the first drawing. Taking them out of a copy gives the
  // frame at the start position, while args keeps them for the loop below.
  Arguments first = args;
  first.options.erase("--keys");
  drawRequestedFrame(first);
  GifFile gif(args.get("--gif", ""), screenWidth, screenHeight, delayMs);
  bool going = gif.add(&canvas[0][0]);
  // Each key is fed alone so that a frame can be drawn after it: two keys give three frames, the
  // first one included. Eye and canvas are shared state, so every step goes on from where the last
  // one stopped.
  for (const char key : programKeys(args)) {
    // A failed add ends the drawing early; the reason is not lost, as finish returns it below.
    if (!going) break;
    scriptKeys(std::string(1, key));
    // The body is empty because the work is in the condition: navigation reads the scripted key
    // and changes eye, and is called again until it returns false.
    while (navigation(eye)) {
    }
    drawFrame();
    going = gif.add(&canvas[0][0]);
  }
  const std::string error = gif.finish();
  if (!error.empty()) throw ToolError{error};
  return 0;
}

std::string point(Vec2D p) { return "[" + jsonNumber(p.x) + ", " + jsonNumber(p.y) + "]"; }

std::string edge(Edge e) { return "[" + std::to_string(e.tIdx) + ", " + std::to_string(e.eIdx) + "]"; }

// The JSON of a trace, written as the sweep reports.
struct TraceText {
  // Three lists grow side by side and are put into the final object by traceCommand. The last
  // entry of calls stays open while the sweep runs, because its columns are reported after the
  // call itself.
  std::string calls, fills, guards;
  // True while the last call has an open "columns" array, so closeCall knows to write "]}" and not
  // just "}".
  bool inWall = false;
  bool firstColumn = true;
  // Ends the entry left open by onCall. It runs when the next call arrives and once more after the
  // sweep, since the last call has no successor to close it. With no calls there is nothing to
  // close.
  void closeCall() {
    if (calls.empty()) return;
    calls += inWall ? "]}" : "}";
    inWall = false;
  }
};

// Starts a new entry and leaves it open. A wall call ends in "columns": [ and waits for onColumn;
// the other cases wait just for their closing brace. The context is the TraceText that
// traceCommand put into the observer.
void onCall(void* context, Edge front, Vec2D clipVec, int depth, SweepCase how) {
  auto& text = *static_cast<TraceText*>(context);
  // Read before anything is appended, as it decides whether a comma must separate this entry from
  // the one before.
  const bool first = text.calls.empty();
  text.closeCall();
  text.calls += std::string(first ? "\n    " : ",\n    ") + "{\"depth\": " + std::to_string(depth) +
                ", \"edge\": " + edge(front) + ", \"clip\": " + point(clipVec) + ", \"case\": \"" + sweepCaseName(how) +
                "\"";
  // The fills are taken from the calls, one triangle number for each, so a triangle reached by two
  // calls is listed twice.
  text.fills += (text.fills.empty() ? "" : ", ") + std::to_string(front.tIdx);
  if (how == SweepCase::wall) {
    text.calls += ", \"columns\": [";
    text.inWall = true;
    text.firstColumn = true;
  }
}

// Appends to the array that the last wall call opened, without looking at inWall: the JSON holds
// together as long as columns are reported after their own wall call and before the next call.
void onColumn(void* context, Vec2D position) {
  auto& text = *static_cast<TraceText*>(context);
  text.calls += (text.firstColumn ? "" : ", ") + point(position);
  text.firstColumn = false;
}

// Guards go to a string of their own, so one may be reported while a call entry is still open
// without landing inside it.
void onGuard(void* context, SweepGuard which, Edge front, int depth) {
  auto& text = *static_cast<TraceText*>(context);
  text.guards += std::string(text.guards.empty() ? "" : ", ") + "{\"guard\": \"" + sweepGuardName(which) +
                 "\", \"edge\": " + edge(front) + ", \"depth\": " + std::to_string(depth) + "}";
}

} // namespace

int renderCommand(const std::vector<std::string>& words) {
  if (printedHelp(words, renderHelp)) return 0;
  const Arguments args =
      parseArguments(words, {"--eye", "--keys", "--sweep", "-o", "--scale", "--gif", "--delay"}, {"--svg"});
  const int scale = static_cast<int>(parseWhole(args.get("--scale", "1"), "--scale", 1, 16));
  const int delay = static_cast<int>(parseWhole(args.get("--delay", "200"), "--delay", 10, 10000));
  // Decided before the still pictures: with --gif, the code for --svg, --scale and -o below is not
  // reached.
  if (args.has("--gif")) return writePathGif(args, delay);
  const Overwrite overwrite =
      args.has("-o") ? Overwrite::allowed : Overwrite::never; // a default name keeps what is there
  if (args.has("--svg")) {
    drawRequestedFrame(args);
    // The SVG is built from a recorded sweep and not from the canvas. The drawing above is still
    // needed, because it loads the world and puts eye where the keys lead.
    const FrameRecord record = recordSweep(eye);
    writeTextFile(args.get("-o", "frame.svg"), frameSvg(record, static_cast<int>(record.calls.size())), overwrite);
    return 0;
  }
  const std::string out = args.get("-o", "frame.png");
  drawRequestedFrame(args);
  const std::string error = writePalettePng(out.c_str(), &canvas[0][0], screenWidth, screenHeight, scale, overwrite);
  if (!error.empty()) throw ToolError{error};
  return 0;
}

int traceCommand(const std::vector<std::string>& words) {
  if (printedHelp(words, traceHelp)) return 0;
  const Arguments args = parseArguments(words, {"--eye", "--keys", "--sweep"}, {});
  TraceText text;
  // Holds the address of text, so text must live until the frame is drawn.
  const SweepObserver observer{&text, onCall, onColumn, onGuard};
  drawRequestedFrame(args, &observer);
  // Needed before printing, or the last call would lack its closing brace.
  text.closeCall();
  // With no calls the list prints as []; otherwise the extra line break sets the closing bracket
  // on a line of its own.
  std::printf("{\"eye\": %s, \"triangle\": %d, \"calls\": [%s%s], \"fills\": [%s], \"guards\": [%s]}\n",
              point(eye).c_str(), currentTriangle(eye), text.calls.c_str(), text.calls.empty() ? "" : "\n  ",
              text.fills.c_str(), text.guards.c_str());
  return 0;
}
