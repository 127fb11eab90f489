// Arbitrary bytes as an OBJ floor: the reader and the import, as they are
// and fitted to the map, end on any input with a world or one refusal; a
// world made reads back, links to the walls it was given, passes through
// the mesh checks, and comes back the same from its own export.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "mesh_io/obj_export.h"
#include "mesh_io/obj_import.h"
#include "meshes/mesh_check.h"
#include "meshes/start_place.h"
#include "world/text/reader.h"

namespace {

// A refusal is one line that says something.
void expectOneLine(const ObjImport& r) {
  const std::string line = objRefusal("fuzz.obj", r);
  if (r.outcome.message.empty() || line.find('\n') != std::string::npos) std::abort();
}

// Reads and links the world as start-up does: the walls its text gives are
// the walls linked, so the world is the one the import reported.
void linkUnchanged(const std::string& worldText) {
  WorldLines lines{};
  if (!readWorldText(worldText, &lines).ok) std::abort(); // a world the program refuses
  int written[triangleNo][3];
  std::memcpy(written, w, sizeof w);
  checkMesh(lines);
  if (std::memcmp(written, w, sizeof w[0] * static_cast<std::size_t>(tCount)) != 0) std::abort();
}

void throughTheWorld(const ObjImport& made) {
  linkUnchanged(made.worldText);
  const StartPlace start = startPlace();
  if (start.triangle < -1 || start.triangle >= tCount) std::abort();
  importSummary("fuzz.obj", made);
  // Its export imports to the same world. Welding is off: a fit may bring
  // vertices nearer than any weld distance.
  ObjImportOptions exact;
  exact.weld = -1;
  const ObjImport back = importObj(linkedWorldObj(), exact);
  if (!back.outcome.ok || back.worldText != made.worldText) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const bool fit : {false, true}) {
    ObjImportOptions options;
    options.fit = fit;
    const ObjImport made = importObj(text, options);
    if (made.outcome.ok)
      throughTheWorld(made);
    else
      expectOneLine(made);
  }
  return 0;
}
