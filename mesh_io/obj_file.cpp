/*
 * Fetches a world or a floor from a path and reports failure as one line. readWorldOrFloor chooses
 * by the name's ending: a world goes straight to the world reader, while an OBJ file goes through
 * readObjBytes and importObj, and the text made from it is then read into the tables.
 */
#include "mesh_io/obj_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "world/text/reader.h"

namespace {

ReadResult failed(const char* what) { return ReadResult{FALSE, 0, std::string(what) + ": " + std::strerror(errno)}; }

} // namespace

ReadResult readObjBytes(const std::string& path, std::string& bytes) {
  const int fd = path == "-" ? 0 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return failed("cannot open");
  bytes.clear();
  char chunk[65536];
  ReadResult r{TRUE, 0, ""};
  // The last chunk may run past the limit, so the excess is cut off below; the one byte kept over
  // maxObjBytes still marks the file as too long.
  while (bytes.size() <= maxObjBytes) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    // A signal may interrupt a read before any byte came; that is no failure, so it is tried
    // again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) r = failed("cannot read");
    if (got <= 0) break;
    bytes.append(chunk, static_cast<size_t>(got));
  }
  if (fd != 0) ::close(fd);
  if (bytes.size() > maxObjBytes + 1) bytes.resize(maxObjBytes + 1);
  return r;
}

ObjImport importObjFile(const std::string& path, const ObjImportOptions& options) {
  std::string bytes;
  const ReadResult read = readObjBytes(path, bytes);
  if (!read.ok) {
    ObjImport refused;
    refused.outcome = read;
    return refused;
  }
  return importObj(bytes, options);
}

bool isObjPath(const std::string& path) {
  // Without this, size() - 4 would wrap round for a shorter name and substr would throw.
  if (path.size() < 4) return false;
  std::string end = path.substr(path.size() - 4);
  std::transform(end.begin(), end.end(), end.begin(), [](unsigned char c) { return std::tolower(c); });
  return end == ".obj";
}

std::string readWorldOrFloor(const std::string& path, const std::string& shown, WorldLines* lines) {
  // Standard input, "-", has no such ending, so it is read as a world file.
  if (!isObjPath(path)) {
    const ReadResult r = path == "-" ? readWorldStream(0, lines) : readWorldFile(path.c_str(), lines);
    return r.ok ? "" : describeReadError(shown.c_str(), r);
  }
  const ObjImport made = importObjFile(path, ObjImportOptions{});
  if (!made.outcome.ok) return objRefusal(shown, made);
  const ReadResult back = readWorldText(made.worldText, lines);
  return back.ok ? "" : shown + ": the world made does not read back: " + back.message;
}

std::string openedName(const std::string& path, const std::string& shown) {
  return isObjPath(path) ? shown + " (imported)" : shown;
}
