/*
 * Loads a world text into the program, and writes such a text from a grid of characters: vertices
 * first, then triangles, each list closed by its line of -1s.
 */
#include "tests/support/worlds.h"

#include <gtest/gtest.h>

#include "world/text/reader.h"
#include "world/topology.h"

void loadWorld(const std::string& text) {
  const ReadResult r = readWorldText(text);
  // A failed assertion returns from this function only: linking is skipped, but the calling test
  // runs on.
  ASSERT_TRUE(r.ok) << r.line << ": " << r.message;
  computeNeighbors();
  correctWalls();
}

std::string gridText(const Grid& g, CellTriangles& cells) {
  // Corners outnumber cells by one: three cells a row give width 4, and corner (1, 2) is then
  // vertex 2 * 4 + 1 = 9. The grid needs at least one row.
  const int width = static_cast<int>(g.rows[0].size()) + 1;
  std::string text;
  for (size_t r = 0; r <= g.rows.size(); r++)
    for (int c = 0; c < width; c++) text += std::to_string(c * 10) + "," + std::to_string(r * 10) + "\n";
  text += "-1,-1\n";
  const auto corner = [&](int c, int r) { return r * width + c; };
  const auto wall = [&](int a, int b) {
    for (const auto& w : g.walls) {
      const int p = corner(w[0], w[1]), q = corner(w[2], w[3]);
      // An edge matches its wall in either direction.
      if ((a == p && b == q) || (a == q && b == p)) return 1;
    }
    return 0;
  };
  const auto triangle = [&](int a, int b, int c) {
    text += std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) + "," + std::to_string(wall(a, b)) +
            "," + std::to_string(wall(b, c)) + "," + std::to_string(wall(c, a)) + "\n";
  };
  int count = 0;
  for (int r = 0; r < static_cast<int>(g.rows.size()); r++)
    for (int c = 0; c + 1 < width; c++) {
      if (g.rows[r][c] != '#') continue;
      const int tl = corner(c, r), tr = corner(c + 1, r), bl = corner(c, r + 1), br = corner(c + 1, r + 1);
      // With width 4 the first cell gives 0,5,1 and 0,4,5, which share the diagonal 0-5.
      triangle(tl, br, tr);
      triangle(tl, bl, br);
      // Only '#' cells advance count, so it stays equal to the number of triangle lines written.
      cells.of[{c, r}] = {count, count + 1};
      count += 2;
    }
  return text + "-1,-1,-1,-1,-1,-1\n";
}
