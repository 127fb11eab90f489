/*
 * Writes the linked world's tables as text in one pass over the triangles. Faces and walls gather
 * in strings of their own, because the vertices go before them and the heading needs the number of
 * walls.
 */
#include "mesh_io/obj_export.h"

#include <algorithm>
#include <set>
#include <utility>

#include "world/text/float_text.h"
#include "world/world.h"

std::string linkedWorldObj() {
  std::string faces, walls;
  std::set<std::pair<int, int>> walled;
  for (int i = 0; i < tCount; i++) {
    faces += "f";
    for (int k = 0; k < 3; k++) {
      faces += " " + std::to_string(t[i][k] + 1);
      const int a = t[i][k], b = t[i][(k + 1) % 3];
      // The key has the lower point first, so an edge flagged from both its triangles is inserted,
      // and written, once.
      if (w[i][k] && walled.insert({std::min(a, b), std::max(a, b)}).second)
        walls += "l " + std::to_string(a + 1) + " " + std::to_string(b + 1) + "\n";
    }
    faces += "\n";
  }
  std::string text = "# A trimaze floor: " + std::to_string(vCount) + " vertices at z = 0, " + std::to_string(tCount) +
                     " triangles, and each of its " + std::to_string(walled.size()) + " walls as a line element.\n";
  for (int k = 0; k < vCount; k++) text += "v " + floatText(v[k].x) + " " + floatText(v[k].y) + " 0\n";
  return text + faces + walls;
}
