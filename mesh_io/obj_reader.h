// The Wavefront OBJ reader: the vertices, polygon faces and line elements
// of an OBJ file's text, each with the line it stands on. Everything else an
// OBJ file may hold (normals, texture coordinates, groups, materials,
// smoothing, free-form geometry) is read past. Bad input is refused with the
// line and what is wrong, never half read.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "world/text/reader.h"

// The same bounds as a world file's: no line longer than this, no file
// longer than that. No floor within the tables comes near either.
constexpr std::size_t maxObjLineChars = maxRecordChars;
constexpr std::size_t maxObjBytes = maxWorldBytes;

struct ObjVertex {
  double at[3];   // x, y, z as doubles, for measuring and fitting
  float exact[3]; // the same text read as floats, as a world file's reader reads it
  int line;
};

// A face or a line element: the vertices it names, as positions in
// ObjFile::vertices (OBJ's own numbers, which count from 1 or back from -1,
// resolved).
struct ObjElement {
  std::vector<int> corners;
  int line;
};

struct ObjFile {
  std::vector<ObjVertex> vertices;
  std::vector<ObjElement> faces;
  std::vector<ObjElement> polylines; // the l elements
  int freeForm = 0;                  // curves and surfaces read past
};

// Reads OBJ text into out. On failure out is left empty and the result names
// the line (0 for the file as a whole) and the problem.
ReadResult readObj(const std::string& text, ObjFile& out);
