// The world file reader. It accepts exactly what formatted stream input
// with the patterns "%f,%f\n" and "%d,%d,%d,%d,%d,%d\n" accepts, and refuses
// everything that would leave the tables short, overfull or inconsistent.
#pragma once

#include <string>

#include "world/world.h"

// The outcome of a read. On failure the tables are left exactly as they were.
struct ReadResult {
  int ok;              // TRUE when the world was stored
  int line;            // line the problem was found on; 0 when it has none
  std::string message; // what was wrong, without file name or line
};

// The line each record started on, for tools that point at records.
struct WorldLines {
  int vertex[vertexNo];
  int triangle[triangleNo];
};

// Reads fileName into v, t, w, vCount and tCount; n is left alone.
ReadResult readWorld(const char* fileName);

// The whole of a file as text; fails saying why it cannot be opened or read.
ReadResult readTextFile(const char* fileName, std::string& text);

// The same reader over text already in memory.
ReadResult readWorldText(const std::string& text, WorldLines* lines = nullptr);

// "fileName:line: message", or "fileName: message" when there is no line.
std::string describeReadError(const char* fileName, const ReadResult& result);
