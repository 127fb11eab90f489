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
