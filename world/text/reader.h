// The world file reader. It accepts exactly what formatted stream input
// with the patterns "%f,%f\n" and "%d,%d,%d,%d,%d,%d\n" accepts, and refuses
// everything that would leave the tables short, overfull or inconsistent.
#pragma once

#include <cstddef>
#include <string>

#include "world/world.h"

// The outcome of a read. On failure the tables are left exactly as they were.
struct ReadResult {
  int ok;              // TRUE when the world was stored
  int line;            // line the problem was found on; 0 when it has none
  std::string message; // what was wrong, without file name or line
};

// The line each record started on, for tools that point at records, and
// what the reader accepted but a person may not expect.
struct WorldLines {
  int vertex[vertexNo];
  int triangle[triangleNo];
  int vanished[vertexNo];  // TRUE when a coordinate written as nonzero is too small for a float and reads as 0
  int wall[triangleNo][3]; // each triangle's wall flags as written, which linking may change
};

// Bounds that no world within the tables comes near, so that reading ends
// on any input, however long or endless: a record (from its first
// character to its last) may be at most maxRecordChars long, and the
// triangles must end within the first maxWorldBytes of the file. Nothing
// after the triangles' terminator is read.
constexpr std::size_t maxRecordChars = 1000;
constexpr std::size_t maxWorldBytes = 1 << 20;

// Reads fileName into v, t, w, vCount and tCount; n is left alone.
ReadResult readWorld(const char* fileName);
ReadResult readWorldFile(const char* fileName, WorldLines* lines = nullptr);

// The same reader over an open file descriptor (a pipe, standard input),
// read only as far as the world goes; fd is not closed.
ReadResult readWorldStream(int fd, WorldLines* lines = nullptr);

// The same reader storing nothing: how many bytes of fd the world takes, up
// to the "-1" that ends its triangles (what follows is no part of it), or
// std::string::npos when fd does not hold a world the reader accepts.
std::size_t worldExtent(int fd);

// The same reader over text already in memory.
ReadResult readWorldText(const std::string& text, WorldLines* lines = nullptr);

// "fileName:line: message", or "fileName: message" when there is no line.
// name with every control character, and the backslash, as \xNN: a file
// name may hold anything, and a terminal takes some bytes as commands.
// Bytes from 128 up pass, as UTF-8 names must.
std::string printableName(const std::string& name);

std::string describeReadError(const char* fileName, const ReadResult& result);
