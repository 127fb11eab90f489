// shrink: a world cut down to the least that still shows a miss.
#include <zlib.h>

#include <cstdio>
#include <string>

#include "explorer/record/coverage.h"
#include "explorer/record/shrink.h"
#include "meshes/numbers.h"
#include "tool_words/tool.h"
#include "view/draw.h"

namespace {

const Option shrinkOptions[] = {
    {.name = "--eye", .value = "X,Y", .help = "the eye to keep the miss for"},
    {.name = "--sweep",
     .value = "S",
     .help = "the sweep whose miss to keep: designed (the default) or sound",
     .kind = ValueKind::choice,
     .choices = "designed sound"},
    {.name = "-o",
     .value = "OUT.txt",
     .help = "where to write the shrunk world (default shrunk.txt, never written over; - for standard output, the "
             "report then going to standard error); never FILE itself",
     .kind = ValueKind::file},
};

} // namespace

const Command shrinkCommandLine = {
    .name = "trimaze-tool shrink",
    .summary = "cut a world down to the least that still shows a miss of the sweep",
    .operands = "[FILE]",
    .options = shrinkOptions,
    .conflicts = {},
    .about = "Cuts FILE (default world.txt, - for standard input) down to a small world in which\n"
             "the sweep still misses a truly visible triangle, by the exact truth, from the eye\n"
             "at X,Y (default: the worst miss that coverage finds): it removes triangles (the\n"
             "edges they shared become walls) and merges vertices; then moves a vertex, or the\n"
             "eye to a place near it, wherever that lets more go; last it moves the eye to half\n"
             "units and the vertices to whole numbers. Each change is kept only if a miss\n"
             "remains, and a sound world stays sound, no two vertices at one place. On the\n"
             "gallery's worlds and on generated mazes it ends at 4 or 5 triangles (the designed\n"
             "sweep's miss needs 4), in well under a second. The same input always gives the\n"
             "same world. Prints what it kept, the eye (which it may have moved) and a link\n"
             "that opens the result in the page's explorer at that eye with the truth shown.\n",
    .epilogue = "exit status: 0 shrunk, 1 no miss to keep (or a file that cannot be used), 2 wrong usage\n",
};

namespace {

// The page's link for a world: deflated, then base64 that needs no escaping.
std::string linkCode(const std::string& text) {
  // Zeroed so that zlib finds null allocator pointers and uses its own default ones.
  z_stream z{};
  // Negative window bits ask for a raw deflate stream, without the zlib header and checksum;
  // whatever unpacks the link has to expect the same. On failure the code is empty.
  if (deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) return "";
  // The bound depends on the settings made by deflateInit2, so it is asked for afterwards. With
  // room for the worst case, one deflate call with Z_FINISH takes all the input, and no loop is
  // needed.
  std::string packed(deflateBound(&z, text.size()), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(packed.data());
  z.avail_out = static_cast<uInt>(packed.size());
  deflate(&z, Z_FINISH);
  // The buffer was sized for the worst case; total_out is the number of bytes really written.
  packed.resize(z.total_out);
  deflateEnd(&z);
  // The URL-safe alphabet, with - and _ in the place of + and /, so the code can stand in a link
  // as it is.
  static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string code;
  for (size_t k = 0; k < packed.size(); k += 3) {
    // Reads past the end give 0, which fills up the last group when the length isn't a multiple of
    // three.
    const auto byte = [&](size_t at) { return at < packed.size() ? static_cast<unsigned char>(packed[at]) : 0u; };
    const unsigned bits = byte(k) << 16 | byte(k + 1) << 8 | byte(k + 2);
    // Characters needed for the bytes left, without = padding. One byte gives 4 / 3 + 1 = 2, two
    // give 8 / 3 + 1 = 3, and three or more give at least 5, cut to 4.
    const size_t chars = std::min<size_t>(4, (packed.size() - k) * 4 / 3 + 1);
    // Takes the 24 bits six at a time from the top: the shifts are 18, 12, 6 and 0.
    for (size_t c = 0; c < chars; c++) code += digits[(bits >> (18 - 6 * c)) & 63];
  }
  return code;
}

std::string pointText(Vec2D p) { return jsonNumber(p.x) + "," + jsonNumber(p.y); }

// The worst miss coverage finds; throws when there is none.
Vec2D worstEye(const std::string& shown) {
  bool tooMany = false;
  const CoverageReport report = coverEyes(keyLatticeInMesh(1000000, tooMany));
  // A negative triangle means that coverage found no miss at any of the eyes it tried.
  if (report.worst.worstTriangle < 0)
    throw ToolError{shown + ": the " + sweepKindName(chosenSweep()) +
                    " sweep misses nothing at any key position: no miss to keep (try --eye)"};
  return report.worst.eye;
}

} // namespace

int shrinkCommand(const Arguments& args) {
  const bool given = args.has("--eye");
  const Vec2D at = given ? parsePoint(args.get("--eye", ""), "--eye") : Vec2D();
  // Sets the shared choice that chosenSweep reads back, so it must precede the coverage and the
  // shrinking, which are to judge the same sweep that the messages name.
  chooseSweep(sweepOption(args));
  const std::string path = worldPath(args);
  const std::string shown = shownName(path);
  loadWorldFile(path);
  const std::string out = args.get("-o", "shrunk.txt");
  // Opened before the work, so that a file it may not write (its own input,
  // a default name taken) is told at once.
  SafeFile file(out, args.has("-o") ? Overwrite::allowed : Overwrite::never);
  if (!file.ok()) throw ToolError{file.error()};
  graphicsMode();
  // Coverage tries a whole lattice of eyes, so it runs only when no eye was given; at holds just a
  // default value in that case and isn't used.
  const Vec2D eyeAt = given ? at : worstEye(shown);
  const ShrinkResult r = shrinkToMiss(eyeAt);
  if (!r.found)
    throw ToolError{shown + ": the " + std::string(sweepKindName(chosenSweep())) + " sweep misses nothing from (" +
                    pointText(eyeAt) + "): no miss to keep"};
  // With "-" the world takes standard output, and the report moves to standard error.
  std::FILE* report = out == "-" ? stderr : stdout;
  file.write(r.world);
  // Committed before the report is printed, so a failed write ends in an error and never in a
  // message that says the world was written.
  if (const std::string error = file.commit(); !error.empty()) throw ToolError{error};
  // The eye printed here and in both commands below is r.eye, not eyeAt: shrinking may have moved
  // it, and the miss belongs to the new place.
  std::fprintf(report,
               "%s: %d triangles and %d vertices kept of %d and %d; from the eye at (%s) the %s sweep "
               "misses triangle %d\n",
               shown.c_str(), r.trianglesAfter, r.verticesAfter, r.trianglesBefore, r.verticesBefore,
               pointText(r.eye).c_str(), sweepKindName(chosenSweep()), r.missed);
  if (out != "-") std::fprintf(report, "wrote %s\n", printableName(out).c_str());
  std::fprintf(report, "see it: trimaze-tool explore %s --eye=%s --keys t\n",
               out == "-" ? "-" : printableName(out).c_str(), pointText(r.eye).c_str());
  std::fprintf(report, "or on the page: index.html#v=1&mode=explore&text=%s&eye=%s&truth=1\n",
               linkCode(r.world).c_str(), pointText(r.eye).c_str());
  return 0;
}
