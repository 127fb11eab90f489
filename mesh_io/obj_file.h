// An OBJ file's bytes, read no further than any floor within the tables
// can run, so that a device or an endless pipe is refused rather than read
// for ever.
#pragma once

#include <string>

#include "mesh_io/obj_import.h"

// Reads path ("-": standard input) into bytes: at most maxObjBytes and one
// more, which tells the reader that the file is too long. The failure says
// why the file cannot be read.
ReadResult readObjBytes(const std::string& path, std::string& bytes);

// The file at path imported; a file that cannot be read is refused like one
// that is not a floor.
ObjImport importObjFile(const std::string& path, const ObjImportOptions& options);

// Whether path names an OBJ file: its name ends in ".obj", in any case.
bool isObjPath(const std::string& path);

// Reads the world at path ("-": standard input) into the tables, as the
// program reads a world file; or, when path names an OBJ file, the floor it
// holds, imported with the default options. "" when read, else the one line
// that says why not, naming the file as shown. Linking is the caller's.
// With lines, the lines the world was read with (the world made, for a floor).
std::string readWorldOrFloor(const std::string& path, const std::string& shown, WorldLines* lines = nullptr);

// How the explorer names what it opened from path: as shown, and an OBJ
// floor with " (imported)", a name of no file, so that saving the world
// made writes a new world file beside it and never over the OBJ file.
std::string openedName(const std::string& path, const std::string& shown);
