#include "meshes/maze.h"

#include <cmath>
#include <random>
#include <vector>

#include "meshes/numbers.h"

namespace {

// Which sides of each cell are open, carved on a grid of cols x rows.
struct Carving {
  int cols, rows;
  std::vector<char> openEast;  // cell to its right
  std::vector<char> openSouth; // cell below
  int at(int c, int r) const { return r * cols + c; }
};

// The flag of a cell in one of the per-cell tables.
char& flag(std::vector<char>& cells, int cell) { return cells[static_cast<size_t>(cell)]; }

// Randomised depth-first walk: every cell reached once, so corridors and
// dead ends with exactly one way between any two cells.
void carve(Carving& m, std::mt19937& random) {
  std::vector<char> seen(static_cast<size_t>(m.cols * m.rows), 0);
  std::vector<int> path{0};
  seen[0] = 1;
  while (!path.empty()) {
    const int here = path.back();
    const int c = here % m.cols, r = here / m.cols;
    int options[4], count = 0;
    if (c > 0 && !flag(seen, here - 1)) options[count++] = here - 1;
    if (c + 1 < m.cols && !flag(seen, here + 1)) options[count++] = here + 1;
    if (r > 0 && !flag(seen, here - m.cols)) options[count++] = here - m.cols;
    if (r + 1 < m.rows && !flag(seen, here + m.cols)) options[count++] = here + m.cols;
    if (count == 0) {
      path.pop_back();
      continue;
    }
    const int next = options[random() % static_cast<unsigned>(count)];
    const int low = std::min(here, next);
    if (next / m.cols == r)
      flag(m.openEast, low) = 1; // same row: a side wall

    else
      flag(m.openSouth, low) = 1;
    flag(seen, next) = 1;
    path.push_back(next);
  }
}

// Knocks through up to `loops` more inner walls, making rooms and walls
// that stand free in them.
void openLoops(Carving& m, std::mt19937& random, int loops) {
  for (int tries = 0; loops > 0 && tries < 100 * (loops + 1); tries++) {
    const int cell = static_cast<int>(random() % static_cast<unsigned>(m.cols * m.rows));
    const bool east = random() % 2 == 0;
    const int c = cell % m.cols, r = cell / m.cols;
    std::vector<char>& side = east ? m.openEast : m.openSouth;
    if ((east && c + 1 >= m.cols) || (!east && r + 1 >= m.rows) || flag(side, cell)) continue;
    flag(side, cell) = 1;
    loops--;
  }
}

// Corner k of a row or column, as the world file will hold it.
float cornerAt(float origin, int k, float cell) { return origin + static_cast<float>(k) * cell; }

// Every cell's two triangles are strictly counter-clockwise by left(), the
// test the program decides with: corners that round together, or a cell so
// small that the cross product underflows, would make flat triangles.
bool cellsStayApart(const MazePlan& plan, Vec2D origin) {
  for (int r = 0; r < plan.rows; r++)
    for (int c = 0; c < plan.cols; c++) {
      const float x0 = cornerAt(origin.x, c, plan.cell), x1 = cornerAt(origin.x, c + 1, plan.cell);
      const float y0 = cornerAt(origin.y, r, plan.cell), y1 = cornerAt(origin.y, r + 1, plan.cell);
      const Vec2D tl(x0, y0), tr(x1, y0), bl(x0, y1), br(x1, y1);
      if (!left(tr, tl, br) || !left(tl, br, tr) || !left(br, tr, tl)) return false;
      if (!left(br, tl, bl) || !left(tl, bl, br) || !left(bl, br, tl)) return false;
    }
  return true;
}

} // namespace

Vec2D defaultOrigin(const MazePlan& plan) {
  // In double and clamped before the conversion: 55 / cell overflows an
  // int for a tiny cell.
  const double rowsAbove = std::floor(55.0 / static_cast<double>(plan.cell));
  const int row = rowsAbove >= plan.rows - 1 ? plan.rows - 1 : std::max(0, static_cast<int>(rowsAbove));
  // Half a unit off the whole numbers across, so that with the default cell
  // of 12 the corners lie at x = 6.5 + 12 k and even y: no position the keys
  // reach (odd whole numbers) then lies on a side or a diagonal of a cell.
  return Vec2D(15 - 0.75f * plan.cell + 0.5f, 55 - (static_cast<float>(row) + 0.25f) * plan.cell);
}

std::string mazeProblem(const MazePlan& plan) {
  if (plan.cols < 1 || plan.rows < 1) return "a maze needs at least one column and one row";
  if (!(plan.cell > 0) || !std::isfinite(plan.cell)) return "the cell size must be a positive number";
  const long vertices = static_cast<long>(plan.cols + 1) * (plan.rows + 1);
  const long triangles = 2L * plan.cols * plan.rows;
  if (vertices > vertexNo)
    return std::to_string(plan.cols) + " x " + std::to_string(plan.rows) + " cells need " + std::to_string(vertices) +
           " vertices, more than the " + std::to_string(vertexNo) + " a world holds";
  if (triangles > triangleNo)
    return std::to_string(plan.cols) + " x " + std::to_string(plan.rows) + " cells need " + std::to_string(triangles) +
           " triangles, more than the " + std::to_string(triangleNo) + " a world holds";
  if (plan.loops < 0) return "the number of loops cannot be negative";
  const Vec2D origin = plan.originGiven ? plan.origin : defaultOrigin(plan);
  const float right = origin.x + static_cast<float>(plan.cols) * plan.cell;
  const float bottom = origin.y + static_cast<float>(plan.rows) * plan.cell;
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(right) || !std::isfinite(bottom))
    return "the maze would reach beyond the numbers a world file can hold";
  if (!cellsStayApart(plan, origin))
    return "a float cannot tell apart the corners of cells of " + shortestText(plan.cell) + " from " +
           shortestText(origin.x) + "," + shortestText(origin.y) + "; choose a larger --cell or an origin nearer 0";
  return "";
}

std::string generateMaze(const MazePlan& plan) {
  Carving m{plan.cols, plan.rows, std::vector<char>(static_cast<size_t>(plan.cols * plan.rows), 0),
            std::vector<char>(static_cast<size_t>(plan.cols * plan.rows), 0)};
  std::mt19937 random(plan.seed);
  carve(m, random);
  openLoops(m, random, plan.loops);
  const Vec2D origin = plan.originGiven ? plan.origin : defaultOrigin(plan);
  std::string out;
  for (int r = 0; r <= plan.rows; r++)
    for (int c = 0; c <= plan.cols; c++)
      out += shortestText(origin.x + static_cast<float>(c) * plan.cell) + "," +
             shortestText(origin.y + static_cast<float>(r) * plan.cell) + "\n";
  out += "-1,-1\n";
  const int stride = plan.cols + 1;
  for (int r = 0; r < plan.rows; r++) {
    for (int c = 0; c < plan.cols; c++) {
      const int tl = r * stride + c, tr = tl + 1, bl = tl + stride, br = bl + 1;
      const int east = c + 1 < plan.cols && flag(m.openEast, m.at(c, r)) ? 0 : 1;
      const int north = r > 0 && flag(m.openSouth, m.at(c, r - 1)) ? 0 : 1;
      const int west = c > 0 && flag(m.openEast, m.at(c - 1, r)) ? 0 : 1;
      const int south = r + 1 < plan.rows && flag(m.openSouth, m.at(c, r)) ? 0 : 1;
      // Upper-right half: diagonal, east side, north side; lower-left half:
      // west side, south side, diagonal. Both counter-clockwise on the screen.
      out += std::to_string(tl) + "," + std::to_string(br) + "," + std::to_string(tr) + ",0," + std::to_string(east) +
             "," + std::to_string(north) + "\n";
      out += std::to_string(tl) + "," + std::to_string(bl) + "," + std::to_string(br) + "," + std::to_string(west) +
             "," + std::to_string(south) + ",0\n";
    }
  }
  out += "-1,-1,-1,-1,-1,-1\n";
  return out;
}
