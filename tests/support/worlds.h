// Small worlds the tests share, as the text of their files.
#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The two-triangle square with an open diagonal.
inline const std::string exampleWorld =
    "10,40\n50,40\n50,80\n10,80\n-1,-1\n0,2,1,0,1,1\n0,3,2,1,1,0\n-1,-1,-1,-1,-1,-1\n";

// The 2 x 2 room: vertex k at (10 + 20 (k mod 3), 40 + 20 (k div 3)), all flags open.
inline const std::string roomWorld = "10,40\n30,40\n50,40\n10,60\n30,60\n50,60\n10,80\n30,80\n50,80\n-1,-1\n"
                                     "0,4,1,0,0,0\n0,3,4,0,0,0\n1,5,2,0,0,0\n1,4,5,0,0,0\n"
                                     "3,7,4,0,0,0\n3,6,7,0,0,0\n4,8,5,0,0,0\n4,7,8,0,0,0\n-1,-1,-1,-1,-1,-1\n";

// A world of one's own: 40 x 30 at the map's corner, which the start
// (15, 55) lies outside of; a rectangle cut into four triangles round
// (26, 12), the largest the left one (3), with one inner wall.
inline const std::string cornerWorld = "0,0\n40,0\n40,30\n0,30\n26,12\n-1,-1\n"
                                       "0,4,1,0,0,1\n1,4,2,0,1,1\n2,4,3,1,0,1\n3,4,0,0,0,1\n-1,-1,-1,-1,-1,-1\n";

// Reads text as the world and links it as start-up does; fails the test on a refusal.
void loadWorld(const std::string& text);

// Square cells of side 10 from (0, 0), one string a row, '#' for a cell:
// each cell is two counter-clockwise triangles cut from its top-left to its
// bottom-right corner, the upper-right one first. walls lists inner edges
// by their grid corners ((column, row) pairs); the rim is a wall anyway.
struct Grid {
  std::vector<std::string> rows;
  std::vector<std::array<int, 4>> walls; // {c0, r0, c1, r1}
};

// The triangle numbers the grid gives each cell: upper right, lower left.
struct CellTriangles {
  std::map<std::pair<int, int>, std::pair<int, int>> of;
};

// The grid as the text of a world file, and its cells' triangles.
std::string gridText(const Grid& g, CellTriangles& cells);
