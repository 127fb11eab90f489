// render and trace: one frame, as the program would draw it.
#include <cstdio>
#include <string>

#include "app/frame.h"
#include "app/navigation.h"
#include "canvas/canvas.h"
#include "explorer/record/sweep_record.h"
#include "explorer/share/svg_frame.h"
#include "files/progress.h"
#include "formats/gif.h"
#include "formats/png.h"
#include "platform/scripted.h"
#include "tool_words/tool.h"
#include "view/draw.h"
#include "view/sweep.h"
#include "world/locate.h"

namespace {

const Option renderOptions[] = {
    startEyeOption,
    programKeysOption,
    programSweepOption,
    {.name = "-o",
     .value = "OUT.png",
     .help = "where to write the image (default frame.png, frame.svg with --svg, never written over; - for standard "
             "output)",
     .kind = ValueKind::file},
    {.name = "--scale", .value = "N", .help = "write the image N times larger, 1 to 16 (default 1)"},
    {.name = "--svg",
     .help = "write the frame as an SVG picture instead: the map, the triangles filled, the columns and the eye as "
             "shapes"},
    {.name = "--gif",
     .value = "OUT.gif",
     .help = "write the frames along the way instead, as an animated GIF (- for standard output): the first "
             "frame, then one after each key of KEYS (the path of the eye), each encoded as it is drawn: memory "
             "stays that of a few frames (300 kB each) however many keys",
     .kind = ValueKind::file},
    {.name = "--delay",
     .value = "MS",
     .help = "how long the GIF shows each frame, 10 to 10000 (default 200)",
     .needs = "--gif"},
};

// Each picture is one of three kinds, and takes only what its kind uses.
const Conflict renderConflicts[] = {{"--svg", "--gif"}, {"--scale", "--svg"}, {"--scale", "--gif"}, {"-o", "--gif"}};

const Option traceOptions[] = {startEyeOption, programKeysOption, programSweepOption};

} // namespace

const Command renderCommandLine = {
    .name = "trimaze-tool render",
    .summary = "write the frame the program would show, as a PNG",
    .operands = "[FILE]",
    .options = renderOptions,
    .conflicts = renderConflicts,
    .about = "Writes the frame trimaze shows after starting on FILE (default world.txt, - for\n"
             "standard input) and reading the characters of KEYS one by one, as an 8-bit\n"
             "palette PNG of the 640 x 480 screen.\n",
};

const Command traceCommandLine = {
    .name = "trimaze-tool trace",
    .summary = "print what the sweep of one frame did, as JSON",
    .operands = "[FILE]",
    .options = traceOptions,
    .conflicts = {},
    .about = "Prints, as one JSON object (\"format\": \"trimaze-trace 1\"), what the sweep of the\n"
             "frame did that trimaze shows after starting on FILE (default world.txt, - for\n"
             "standard input) and reading the characters of KEYS: the eye and its triangle,\n"
             "every call in the order made (its depth, edge, clip point and case, and on a\n"
             "wall the columns sampled), the triangles filled and the guards that stopped it.\n"
             "Numbers read back as the same 32-bit floats. man trimaze-tool gives the layout.\n",
};

namespace {

// Loads the world, places the eye and draws the frame, telling observer.
void drawRequestedFrame(const Arguments& args, const SweepObserver* observer = nullptr) {
  // Setting up comes before the observer is attached, so that the observer hears of the sweep of
  // this one frame and of nothing done while loading and placing the eye.
  setUpFrame(args);
  sweepObserver = observer;
  drawFrame();
  // The observer and the text it writes to live on the caller's stack. Clearing the shared pointer
  // here keeps a later drawFrame from calling into them after they are gone.
  sweepObserver = nullptr;
}

// The eye's path as an animation: the first frame, then the frame after
// each key, as the program draws them, each encoded as soon as it is drawn.
int writePathGif(const Arguments& args, int delayMs) {
  // The first frame has to show the eye before any key is read, so it is set up from a copy of the
  // arguments without --keys. The untouched args still gives the whole key string below.
  Arguments first = args;
  first.options.erase("--keys");
  drawRequestedFrame(first);
  GifFile gif(args.get("--gif", ""), screenWidth, screenHeight, delayMs);
  // add tells whether to go on. Once it returns false no more frames are drawn, and finish, which
  // is called either way, gives the error text.
  bool going = gif.add(&canvas[0][0]);
  const std::string keys = programKeys(args);
  ProgressLine progress("render", "frames");
  // Starts at 1 because the first frame is already in the file, and the total is one more than the
  // keys. With three keys the line shows 1 of 4, 2 of 4 and 3 of 4 while the later frames are
  // made.
  size_t done = 1;
  for (const char key : keys) {
    if (!going) break;
    progress.show(done++, keys.size() + 1);
    scriptKeys(std::string(1, key));
    // The body is empty because the call itself does the work: it is repeated until it returns
    // false, so the one scripted key is dealt with in full before the frame is drawn. Handing over
    // all the keys at once would leave only the last position to draw.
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
  // Each string holds the inside of a JSON array without its brackets, which traceCommand adds.
  // The last object in calls stays open until closeCall, since its columns are reported after it;
  // fills and guards are complete after every report.
  std::string calls, fills, guards;
  // True while the last call's "columns" array is open too, so that closeCall knows to end it with
  // "]}" and not just "}".
  bool inWall = false;
  bool firstColumn = true;
  // Ends the object that onCall left open. It runs at the start of the next call and once more
  // after the sweep; with no call reported yet there is nothing to end, and a stray brace would
  // spoil the JSON.
  void closeCall() {
    if (calls.empty()) return;
    calls += inWall ? "]}" : "}";
    inWall = false;
  }
};

// The sweep hands back the context pointer it was given, here the TraceText of traceCommand. Each
// call first closes the one before it, then writes its own object without the closing brace.
void onCall(void* context, Edge front, Vec2D clipVec, int depth, SweepCase how) {
  auto& text = *static_cast<TraceText*>(context);
  const bool first = text.calls.empty();
  text.closeCall();
  text.calls += std::string(first ? "\n    " : ",\n    ") + "{\"depth\": " + std::to_string(depth) +
                ", \"edge\": " + edge(front) + ", \"clip\": " + point(clipVec) + ", \"case\": \"" + sweepCaseName(how) +
                "\"";
  // One entry for each call, in call order and without removing repeats: a triangle entered
  // through two edges is listed twice.
  text.fills += (text.fills.empty() ? "" : ", ") + std::to_string(front.tIdx);
  if (how == SweepCase::wall) {
    text.calls += ", \"columns\": [";
    text.inWall = true;
    text.firstColumn = true;
  }
}

// Appends to the array that the last wall call opened, so it counts on columns being reported
// after their wall and before the next call. firstColumn, reset by each wall, keeps a comma from
// leading the array.
void onColumn(void* context, Vec2D position) {
  auto& text = *static_cast<TraceText*>(context);
  text.calls += (text.firstColumn ? "" : ", ") + point(position);
  text.firstColumn = false;
}

void onGuard(void* context, SweepGuard which, Edge front, int depth) {
  auto& text = *static_cast<TraceText*>(context);
  text.guards += std::string(text.guards.empty() ? "" : ", ") + "{\"guard\": \"" + sweepGuardName(which) +
                 "\", \"edge\": " + edge(front) + ", \"depth\": " + std::to_string(depth) + "}";
}

} // namespace

int renderCommand(const Arguments& args) {
  // Both numbers go through the parser before the kind of picture is chosen, defaults included, so
  // every branch below works with a scale of 1 to 16 and a delay of 10 to 10000 milliseconds.
  const int scale = static_cast<int>(parseWhole(args.get("--scale", "1"), "--scale", 1, 16));
  const int delay = static_cast<int>(parseWhole(args.get("--delay", "200"), "--delay", 10, 10000));
  if (args.has("--gif")) return writePathGif(args, delay);
  const Overwrite overwrite =
      args.has("-o") ? Overwrite::allowed : Overwrite::never; // a default name keeps what is there
  if (args.has("--svg")) {
    drawRequestedFrame(args);
    // Recording needs the loaded world and the eye that drawRequestedFrame has put in shared
    // state, so it can't be moved above that call.
    const FrameRecord record = recordSweep(eye);
    writeTextFile(args.get("-o", "frame.svg"), frameSvg(record, static_cast<int>(record.calls.size())), overwrite);
    return 0;
  }
  const std::string out = args.get("-o", "frame.png");
  drawRequestedFrame(args);
  // The writer returns its error as text, empty on success; a failure becomes a ToolError here.
  const std::string error = writePalettePng(out.c_str(), &canvas[0][0], screenWidth, screenHeight, scale, overwrite);
  if (!error.empty()) throw ToolError{error};
  return 0;
}

int traceCommand(const Arguments& args) {
  TraceText text;
  const SweepObserver observer{&text, onCall, onColumn, onGuard};
  drawRequestedFrame(args, &observer);
  // No further call comes to close the last object, so it is closed by hand before the text is
  // printed.
  text.closeCall();
  // With no calls the array prints as [] on one line; otherwise each object starts on its own line
  // and the closing bracket goes on a new one.
  std::printf("{%s, \"eye\": %s, \"triangle\": %d, \"calls\": [%s%s], \"fills\": [%s], \"guards\": [%s]}\n",
              jsonFormat("trace", 1).c_str(), point(eye).c_str(), currentTriangle(eye), text.calls.c_str(),
              text.calls.empty() ? "" : "\n  ", text.fills.c_str(), text.guards.c_str());
  return 0;
}
