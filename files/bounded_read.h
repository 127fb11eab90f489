// Text files a program reads whole (sessions, the digests of a replay):
// held to the limits a world file has, so that no input (a device that
// never ends, a folder, a line without end) can exhaust the machine or
// abort the program.
#pragma once

#include <cstddef>
#include <string>

#include "world/text/reader.h"

struct TextLimits {
  std::size_t maxBytes = maxWorldBytes;
  std::size_t maxLine = maxRecordChars;
};

// Reads path ("-": standard input) into out, noting it as an input of this
// command: "" when it reads, else one line that says why not and begins
// with the file's name; `what` names the kind of file ("a session file").
std::string readTextFile(const std::string& path, const char* what, std::string& out, TextLimits limits = {});
