// OBJ floors in and out: what import makes of each kind of OBJ input, what
// it refuses and how it says so, and every bundled world out and back in.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "mesh_io/obj_export.h"
#include "mesh_io/obj_import.h"
#include "meshes/mesh_check.h"
#include "meshes/outline.h"
#include "meshes/start_place.h"
#include "tests/support/process.h"
#include "tests/support/worlds.h"

namespace {

// The example world's square, (10, 40) to (50, 80), as OBJ vertices in the
// plane z = 0, and its two triangles as the world lists them.
const std::string squareVertices = "v 10 40 0\nv 50 40 0\nv 50 80 0\nv 10 80 0\n";
// OBJ counts vertices from 1 and a world from 0, so f 1 3 2 becomes the record 0,2,1. From vertex
// 1, the sides to 3 and to 2 give the cross product 40 * 0 - 40 * 40 = -1600; import keeps faces
// of this sign in their order and turns the others round.
const std::string squareFaces = "f 1 3 2\nf 1 4 3\n";
const std::string squareWorld = exampleWorld; // the diagonal open, every other edge a wall

const std::string unitTriangle = "v 0 0 0\nv 10 0 0\nv 0 10 0\n";

// A distance of 0 does not switch welding off: vertices that are exactly equal are still merged.
ObjImportOptions weldingWithin(double distance) {
  ObjImportOptions options;
  options.weld = distance;
  return options;
}

ObjImportOptions inPlane(FloorPlane plane, bool fit = false) {
  ObjImportOptions options;
  options.plane = plane;
  options.fit = fit;
  return options;
}

// n separate triangles, each of its own three vertices, 20 units apart.
std::string separateTriangles(int n) {
  // Triangle k has its corners at (20k, 0), (20k, 10) and (20k + 10, 0), so a gap of 10 keeps
  // neighbours from being welded and all 3n vertices count. With n = 34 that makes 102 vertices,
  // over the limit of 100, while 34 triangles stay under theirs.
  std::string obj;
  for (int k = 0; k < n; k++) {
    char text[96];
    std::snprintf(text, sizeof text, "v %d 0 0\nv %d 10 0\nv %d 0 0\nf %d %d %d\n", 20 * k, 20 * k, 20 * k + 10,
                  3 * k + 1, 3 * k + 2, 3 * k + 3);
    obj += text;
  }
  return obj;
}

// A strip of n triangles over n + 2 vertices.
std::string strip(int n) {
  std::string obj;
  // The vertices zigzag between y = 0 and y = 10: k = 0, 1, 2, 3 give (0, 0), (0, 10), (10, 0),
  // (10, 10). The integer division comes first, so k = 3 gives x = 10 and not 15.
  for (int k = 0; k < n + 2; k++) obj += "v " + std::to_string(k / 2 * 10) + " " + std::to_string(k % 2 * 10) + " 0\n";
  // strip(201) has 203 vertices and so exceeds both limits. The expected refusal names the
  // triangles, so their count has to be tested before that of the vertices.
  for (int k = 1; k <= n; k++)
    obj += "f " + std::to_string(k) + " " + std::to_string(k + 1) + " " + std::to_string(k + 2) + "\n";
  return obj;
}

// One face of n corners, on n vertices; only their number matters here.
std::string polygonOf(int n) {
  std::string vertices, face = "f";
  // The comma keeps both appends in the loop's one statement; n = 3 gives the vertices (1, 0), (2,
  // 0), (3, 0) and the face f 1 2 3. The corners all lie on one line, yet polygonOf(203) expects
  // the refusal about 203 - 2 = 201 triangles, so the count has to come before the check for area.
  for (int k = 1; k <= n; k++) vertices += "v " + std::to_string(k) + " 0 0\n", face += " " + std::to_string(k);
  return vertices + face + "\n";
}

// Success and refusal can share one expected string: a world's text begins with a coordinate and a
// refusal with the file's name, so neither passes for the other.
struct ObjCase {
  const char* name;
  std::string obj;
  ObjImportOptions options;
  std::string expected; // the world's text, or the refusal line
};

// importObj is given only the text, so the file's name joins in here, when a refusal is put into
// words. That is why the expected refusals begin with floor.obj.
std::string imported(const std::string& obj, const ObjImportOptions& options) {
  const ObjImport r = importObj(obj, options);
  return r.outcome.ok ? r.worldText : objRefusal("floor.obj", r);
}

// Whole texts are compared, so vertex order, triangle order, wall flags and wording all count. In
// a triangle's record flag k belongs to the edge from corner k to the next: 0,2,1,0,1,1 has 0-2
// open and 2-1 and 1-0 walled. An edge with one triangle is a wall; one between two triangles is
// open unless an l line runs along it.
TEST(ObjImport, EachKindOfInputGivesItsWorldOrItsRefusal) {
  // With the defaults import finds the plane itself. The y-up case leans on the flatness limit of
  // 0.001 of the width: a floor 40 wide may spread 0.04, so a vertex 0.01 off the plane passes.
  const ObjImportOptions plain;
  // The quad 1 2 3 4 is turned round to 1 4 3 2 and fanned from its first corner into 0,3,2 and
  // 0,2,1. In the --weld 0 case 80.000004 stays apart from 80: floats there are about 7.6e-6
  // apart, so it is held as the next one up and printed as 80.00001. The diagonal then has
  // different ends in the two triangles, so all six edges are walls.
  const ObjCase cases[] = {
      {"triangles in x-y, as the world lists them", squareVertices + squareFaces, plain, squareWorld},
      {"a quad wound the other way, cut as a fan and turned round", squareVertices + "f 1 2 3 4\n", plain,
       "10,40\n50,40\n50,80\n10,80\n-1,-1\n0,3,2,1,1,0\n0,2,1,0,1,1\n-1,-1,-1,-1,-1,-1\n"},
      {"y-up: the square in x-z, a vertex a hair off the plane",
       "v 10 0 40\nv 50 0 40\nv 50 0.01 80\nv 10 0 80\n" + squareFaces, plain,
       "10,40\n50,40\n50,80\n10,80\n-1,-1\n0,2,1,0,1,1\n0,3,2,1,1,0\n-1,-1,-1,-1,-1,-1\n"},
      {"y-z, asked for", "v 0 10 40\nv 0 50 40\nv 0 50 80\nv 0 10 80\n" + squareFaces, inPlane(FloorPlane::yz),
       squareWorld},
      {"a floor with a hole: four quads round a square, the hole's edges walls",
       "v 0 0 0\nv 30 0 0\nv 30 30 0\nv 0 30 0\nv 10 10 0\nv 20 10 0\nv 20 20 0\nv 10 20 0\n"
       "f 1 2 6 5\nf 2 3 7 6\nf 3 4 8 7\nf 4 1 5 8\n",
       plain,
       "0,0\n30,0\n30,30\n0,30\n10,10\n20,10\n20,20\n10,20\n-1,-1\n0,4,5,0,1,0\n0,5,1,0,0,1\n1,5,6,0,1,0\n"
       "1,6,2,0,0,1\n2,6,7,0,1,0\n2,7,3,0,0,1\n3,7,4,0,1,0\n3,4,0,0,0,1\n-1,-1,-1,-1,-1,-1\n"},
      {"an interior wall as l, walled on both triangles", squareVertices + squareFaces + "l 3 1\n", plain,
       "10,40\n50,40\n50,80\n10,80\n-1,-1\n0,2,1,1,1,1\n0,3,2,1,1,1\n-1,-1,-1,-1,-1,-1\n"},
      {"a polyline along the boundary changes nothing", squareVertices + squareFaces + "l 1 2 3 4 1\n", plain,
       squareWorld},
      {"a concave face, by ear clipping",
       "v 0 0 0\nv 20 0 0\nv 20 10 0\nv 10 10 0\nv 10 20 0\nv 0 20 0\nf 1 2 3 4 5 6\n", plain,
       "0,0\n20,0\n20,10\n10,10\n10,20\n0,20\n-1,-1\n0,5,4,1,1,0\n0,4,3,0,1,0\n1,0,3,1,0,0\n3,2,1,1,1,0\n"
       "-1,-1,-1,-1,-1,-1\n"},
      {"duplicate vertices welded, one 4e-6 off",
       "v 10 40 0\nv 50 80 0\nv 50 40 0\nv 10 40 0\nv 10 80 0\nv 50 80.000004 0\nf 1 2 3\nf 4 5 6\n", plain,
       "10,40\n50,80\n50,40\n10,80\n-1,-1\n0,1,2,0,1,1\n0,3,1,1,1,0\n-1,-1,-1,-1,-1,-1\n"},
      {"with --weld 0 only the exact duplicate is welded",
       "v 10 40 0\nv 50 80 0\nv 50 40 0\nv 10 40 0\nv 10 80 0\nv 50 80.000004 0\nf 1 2 3\nf 4 5 6\n", weldingWithin(0),
       "10,40\n50,80\n50,40\n10,80\n50,80.00001\n-1,-1\n0,1,2,1,1,1\n0,3,4,1,1,1\n-1,-1,-1,-1,-1,-1\n"},
      {"vertices no face names are left out", "v 1 1 1\n" + squareVertices + "v 7 7 7\nf 2 4 3\nf 2 5 4\n", plain,
       squareWorld},
      {"CRLF lines", "v 10 40 0\r\nv 50 40 0\r\nv 50 80 0\r\nv 10 80 0\r\nf 1 3 2\r\nf 1 4 3\r\n", plain, squareWorld},
      {"lone CR lines", "v 10 40 0\rv 50 40 0\rv 50 80 0\rv 10 80 0\rf 1 3 2\rf 1 4 3", plain, squareWorld},
      {"comments, normals, texture coordinates, groups and materials",
       "# from a modelling tool\nmtllib floor.mtl\no Floor\nv 10 40 0 # a corner\nv 50 40 0\nv 50 80 0\nv 10 80 0\n"
       "vt 0 0\nvt 1 0\nvt 1 1\nvn 0 0 1\nusemtl stone\ns off\nf 1/1/1 3/3/1 2/2/1\nf 1//1 4//1 3//1\n",
       plain, squareWorld},
      {"negative indices and a line run on with a backslash", squareVertices + "f -4 -2 -3\nf 1 4 \\\n  3\n", plain,
       squareWorld},
      {"--fit: the unit square into the map", "v 0 0 0\nv 1 0 0\nv 1 0 1\nv 0 0 1\nf 1 3 2\nf 1 4 3\n",
       inPlane(FloorPlane::automatic, true),
       "20,4\n108,4\n108,92\n20,92\n-1,-1\n0,2,1,0,1,1\n0,3,2,1,1,0\n-1,-1,-1,-1,-1,-1\n"},
      {"the capacity in triangles", strip(201), plain, "floor.obj: 201 triangles (from 201 faces), the limit is 200"},
      {"the capacity in vertices", separateTriangles(34), plain, "floor.obj: 102 vertices, the limit is 100"},
      {"one polygon beyond the capacity", polygonOf(203), plain,
       "floor.obj: 201 triangles (from 1 face), the limit is 200"},
      {"a bad index", unitTriangle + "f 1 2 9\n", plain,
       "floor.obj:4: a face names vertex 9, but the file has 3 vertices"},
      {"a bad index in a line element", squareVertices + squareFaces + "l 1 5\n", plain,
       "floor.obj:7: a line element names vertex 5, but the file has 4 vertices"},
      {"counting back too far", unitTriangle + "f 1 2 -4\n", plain,
       "floor.obj:4: vertex -4 is named, counting back past the first of the 3 vertices before it"},
      {"vertex 0", unitTriangle + "f 0 1 2\n", plain, "floor.obj:4: vertex 0 is named; OBJ counts vertices from 1"},
      {"not flat", "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\nf 1 2 3\nf 1 2 4\nf 1 3 4\n", plain,
       "floor.obj: the mesh is not flat: its vertices spread 1 in x, 1 in y and 1 in z, and a floor may spread at "
       "most 0.001 of its width out of its plane"},
      {"not flat in the plane asked for", squareVertices + squareFaces, inPlane(FloorPlane::xz),
       "floor.obj: the mesh is not flat in the xz plane: its y spreads 40, more than 0.001 of its width 40"},
      {"a non-manifold edge", squareVertices + "v 90 60 0\n" + squareFaces + "f 1 3 5\n", plain,
       "floor.obj:8: the edge between vertices 1 and 3 has 3 faces (lines 6, 7, 8); an edge of a floor has one or "
       "two"},
      {"two faces over one another", squareVertices + squareFaces + "f 1 3 2\n", plain,
       "floor.obj:7: the faces on lines 5 and 7 overlap: both run the edge between vertices 1 and 2 the same way"},
      {"a vertex where a world file ends its vertices", "v -1 0 0\nv 10 0 0\nv 0 10 0\nf 1 2 3\n", plain,
       "floor.obj:1: the vertex comes to x = -1 in the world, which a world file cannot hold (a -1 there ends its "
       "vertices); move the floor, or import it with --fit"},
      {"a degenerate face: no area", "v 0 0 0\nv 10 0 0\nv 20 0 0\nf 1 2 3\n", plain,
       "floor.obj:4: the face has no area: its corners lie on one line"},
      {"a degenerate face: a vertex twice", unitTriangle + "f 1 2 2\n", plain,
       "floor.obj:4: the face names vertex 2 twice"},
      {"a degenerate face: two corners welded", unitTriangle + "v 0 0.000001 0\nf 1 2 4 3\n", plain,
       "floor.obj:5: the face names vertices 1 and 4, which lie within the weld distance and so are one"},
      {"a face of two corners", unitTriangle + "f 1 2\n", plain,
       "floor.obj:4: a face needs at least 3 vertices, found 2"},
      {"an outline that crosses itself", "v 0 0 0\nv 10 10 0\nv 10 0 0\nv 0 20 0\nf 1 2 3 4\n", plain,
       "floor.obj:5: the face's outline crosses or touches itself, so it cannot be cut into triangles"},
      {"no faces", unitTriangle, plain, "floor.obj: 3 vertices but no faces (f lines): nothing here makes a floor"},
      {"a world file", exampleWorld, plain,
       "floor.obj:1: \"10,40\" is no OBJ statement, so this is not an OBJ file (a world file? import reads OBJ)"},
      {"an image", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), plain,
       "floor.obj:2: the file holds binary data (a byte 1A), so it is not OBJ text"},
      {"a word that is no number", "v 0 0 zero\n", plain, "floor.obj:1: expected a number, found \"zero\""},
      {"a vertex of two numbers", "v 0 0\n", plain,
       "floor.obj:1: a vertex needs x, y and z (and at most a weight or a colour), found 2 numbers"},
      {"a coordinate beyond a float", "v 1e39 0 0\n", plain,
       "floor.obj:1: a vertex has a coordinate beyond the range of a float (about 3.4e38)"},
      {"a coordinate that is no finite number", "v nan 0 0\n", plain,
       "floor.obj:1: a vertex has a coordinate that is not a finite number"},
      {"a corner that is no vertex number", unitTriangle + "f 1 2 x/1\n", plain,
       "floor.obj:4: expected a vertex number (\"v\", \"v/vt\", \"v/vt/vn\" or \"v//vn\"), found \"x/1\""},
      {"a line longer than a world's record", "# " + std::string(1000, 'x') + "\n", plain,
       "floor.obj:1: a line longer than 1000 characters"},
      {"a file longer than a world may be", std::string(maxObjBytes + 1, '\n'), plain,
       "floor.obj: the file is longer than 1048576 bytes; no floor within the tables needs that much"},
  };
  for (const ObjCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(imported(c.obj, c.options), c.expected);
  }
}

TEST(ObjImport, TheSummaryCountsWallsAndNotesWhatMakesNone) {
  const std::string obj = squareVertices + squareFaces + "l 1 3\nl 2 4\ncurv 0 1 1 2\n";
  const ObjImport r = importObj(obj, ObjImportOptions{});
  ASSERT_TRUE(r.outcome.ok) << r.outcome.message;
  const std::vector<std::string> expected = {
      "floor.obj: 4 vertices and 2 triangles from 2 faces, flat in xy (x across the map, y down it)",
      "floor.obj: 4 walls on the boundary, 1 inside from line elements",
      "floor.obj:8: note: a line element runs where the mesh has no edge, so it makes no wall there",
      "floor.obj: note: 1 free-form curve or surface left out: only polygon faces make a floor",
  };
  EXPECT_EQ(importSummary("floor.obj", r), expected);
  // Past five, the stray line elements are counted, not named.
  std::string stray = squareVertices + squareFaces;
  for (int k = 0; k < 6; k++) stray += "l 2 4\n";
  const std::vector<std::string> many = importSummary("floor.obj", importObj(stray, ObjImportOptions{}));
  ASSERT_EQ(many.size(), 2u + 5 + 1);
  EXPECT_EQ(many[6], "floor.obj:11: note: a line element runs where the mesh has no edge, so it makes no wall there");
  EXPECT_EQ(many.back(), "floor.obj: note: 1 more line element runs where the mesh has no edge");

  // Fitting leaves at least 4 units clear on each side of the 128 by 96 map. This floor is 1 wide
  // and 2 deep, so the scale is the smaller of 120 / 1 and 88 / 2, which is 44; x moves by (128 -
  // 44) / 2 = 42 and y by (96 - 88) / 2 = 4.
  ObjImportOptions fit;
  fit.fit = true;
  const ObjImport small = importObj("v 0 0 0\nv 0 0 2\nv 1 0 0\nv 1 0 2\nf 1 2 4 3\n", fit);
  ASSERT_TRUE(small.outcome.ok) << small.outcome.message;
  EXPECT_EQ(importSummary("floor.obj", small).back(),
            "floor.obj: fitted to the map: scaled by 44 and moved by (42, 4), so the world's x is 44 x + 42 and its y "
            "44 z + 4, of the file's x and z");
  const ObjImport unfitted = importObj("v 0 0 0\nv 0 0 2\nv 1 0 0\nv 1 0 2\nf 1 2 4 3\n", ObjImportOptions{});
  EXPECT_EQ(importSummary("floor.obj", unfitted).back(),
            "floor.obj: note: the floor spans (0, 0) to (1, 2) and the map shows (0, 0) to (128, 96); --fit scales "
            "and moves it onto the map");
}

// The tables as linked, bit for bit.
struct Tables {
  // Vertex k is at 2k and 2k + 1. The test compares these as bytes, so a change in the last bit
  // counts, and so does -0 in place of 0.
  std::vector<float> coordinates;
  std::vector<int> corners, walls;
};

// The values are copied out because the round trip loads a second world into the same globals;
// without the copy that world would be compared with itself.
Tables linkedTables() {
  Tables tables;
  for (int k = 0; k < vCount; k++) tables.coordinates.insert(tables.coordinates.end(), {v[k].x, v[k].y});
  for (int i = 0; i < tCount; i++)
    for (int k = 0; k < 3; k++) tables.corners.push_back(t[i][k]), tables.walls.push_back(w[i][k]);
  return tables;
}

// Each world goes from text to tables, to OBJ, back to text and to tables again. The first copy
// and the export both have to come before the second loadWorld. Import may weld, cut and turn
// faces round, so equal tables mean that none of this alters an exported floor.
TEST(ObjExport, EveryBundledWorldComesBackTheSame) {
  int worlds = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(WORLDS_DIR)) {
    if (entry.path().filename() != "world.txt") continue;
    SCOPED_TRACE(entry.path().string());
    worlds++;
    loadWorld(readFile(entry.path()));
    const Tables before = linkedTables();
    const ObjImport back = importObj(linkedWorldObj(), ObjImportOptions{});
    ASSERT_TRUE(back.outcome.ok) << back.outcome.message;
    loadWorld(back.worldText);
    const Tables after = linkedTables();
    EXPECT_EQ(
        std::memcmp(before.coordinates.data(), after.coordinates.data(), before.coordinates.size() * sizeof(float)), 0);
    EXPECT_EQ(after.coordinates.size(), before.coordinates.size());
    EXPECT_EQ(after.corners, before.corners);
    EXPECT_EQ(after.walls, before.walls);
  }
  // Without a least count the test would pass on a directory with no worlds in it, as the loop
  // would check nothing.
  EXPECT_GE(worlds, 6);
}

// The bundled floor is the bundled world, fitted, and check finds nothing in it.
TEST(ObjImport, TheBundledFloorMakesTheBundledWorld) {
  ObjImportOptions fit;
  fit.fit = true;
  const ObjImport r = importObj(readFile(WORLDS_DIR "/obj/floor.obj"), fit);
  ASSERT_TRUE(r.outcome.ok) << r.outcome.message;
  EXPECT_EQ(r.worldText, readFile(WORLDS_DIR "/obj/world.txt"));
  WorldLines lines{};
  ASSERT_TRUE(readWorldText(r.worldText, &lines).ok);
  // Each finding becomes a failure of its own, so one run lists them all.
  for (const Finding& f : checkMesh(lines)) ADD_FAILURE() << f.line << ": " << f.text;
}

// Walls are written triangle by triangle and edge by edge. The record 0,2,1 skips its open edge
// 0-2 and gives l 3 2 and l 2 1; then 0,3,2 gives l 1 4 and l 4 3. The diagonal gets no l line,
// which is how import knows it for open.
TEST(ObjExport, WritesVerticesAtZeroFacesAndEachWallOnce) {
  loadWorld(exampleWorld);
  EXPECT_EQ(linkedWorldObj(), "# A trimaze floor: 4 vertices at z = 0, 2 triangles, and each of its 4 walls as a line "
                              "element.\nv 10 40 0\nv 50 40 0\nv 50 80 0\nv 10 80 0\nf 1 3 2\nf 1 4 3\n"
                              "l 3 2\nl 2 1\nl 1 4\nl 4 3\n");
}

// The second argument is the way the outline turns, 1 or -1, taken here from the sign of its area.
// The triangles come back as indices into the outline, and an empty list means that it could not
// be cut.
TEST(Outline, ConvexByAFanConcaveAndStarsByEars) {
  const std::vector<Vec2D> square = {Vec2D(0, 0), Vec2D(0, 10), Vec2D(10, 10), Vec2D(10, 0)};
  const std::vector<std::array<int, 3>> fan = {{0, 1, 2}, {0, 2, 3}};
  EXPECT_EQ(cutIntoTriangles(square, outlineArea(square) > 0 ? 1 : -1), fan);
  // A five-pointed star's corners all turn one way, yet it winds round twice: no fan, and no ear either.
  const std::vector<Vec2D> star = {Vec2D(0, -10), Vec2D(6, 8), Vec2D(-9, -3), Vec2D(9, -3), Vec2D(-6, 8)};
  EXPECT_TRUE(cutIntoTriangles(star, outlineArea(star) > 0 ? 1 : -1).empty());
  // A comb's teeth: every triangle turns the outline's way, and together they cover its area.
  const std::vector<Vec2D> comb = {Vec2D(0, 0),  Vec2D(30, 0), Vec2D(30, 20), Vec2D(25, 20),
                                   Vec2D(25, 5), Vec2D(20, 5), Vec2D(20, 20), Vec2D(10, 20),
                                   Vec2D(10, 5), Vec2D(5, 5),  Vec2D(5, 20),  Vec2D(0, 20)};
  // The comb is a 30 by 20 rectangle less two notches of 5 by 15, with 12 corners and so 10
  // triangles. A fan from its first corner would run across the notches.
  const double area = outlineArea(comb);
  double covered = 0;
  const auto cut = cutIntoTriangles(comb, area > 0 ? 1 : -1);
  EXPECT_EQ(cut.size(), comb.size() - 2);
  for (const auto& tri : cut) {
    const double part = turn(comb[tri[0]], comb[tri[1]], comb[tri[2]]);
    // The product is positive when both signs agree, whichever way the comb is listed. A triangle
    // turned the other way would take its area off the sum and could hide an overlap.
    EXPECT_GT(part * area, 0);
    covered += part;
  }
  EXPECT_DOUBLE_EQ(covered, area);
}

// The default is (15, 55). The example's diagonal from (10, 40) to (50, 80) passes y = 45 at x =
// 15, so the point lies beyond it on the side of (10, 80), which is triangle 1, the record 0,3,2.
TEST(StartPlace, TheDefaultWhereATriangleHoldsItElseTheLargestTrianglesCentroid) {
  loadWorld(exampleWorld);
  const StartPlace inside = startPlace();
  EXPECT_TRUE(inside.atDefault);
  EXPECT_EQ(inside.triangle, 1);
  // A small triangle first, then a large one: neither holds (15, 55).
  loadWorld("0,0\n3,0\n0,3\n60,0\n120,0\n90,30\n-1\n0,2,1,1,1,1\n3,5,4,1,1,1\n-1\n");
  // The areas are 3 * 3 / 2 = 4.5 and 60 * 30 / 2 = 900, so the second triangle wins by size and
  // not by place. Its centroid is ((60 + 90 + 120) / 3, 30 / 3) = (90, 10).
  const StartPlace moved = startPlace();
  EXPECT_FALSE(moved.atDefault);
  EXPECT_EQ(moved.triangle, 1);
  EXPECT_FLOAT_EQ(moved.eye.x, 90);
  EXPECT_FLOAT_EQ(moved.eye.y, 10);
}

} // namespace
