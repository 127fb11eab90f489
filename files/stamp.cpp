/*
 * Takes the identity, size and times of files through stat, and keeps one process-wide list of the
 * inputs noted so far. noteInput fills it under each file's resolved name; inputLike searches it
 * by device and inode, inputNamed by name. Both return pointers into that list, so a later
 * noteInput may overwrite or invalidate them.
 */
#include "files/stamp.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <vector>

namespace {

struct Input {
  std::string name; // its real path where there is one
  FileStamp stamp;
};

std::vector<Input>& inputs() {
  static std::vector<Input> read;
  return read;
}

long long nanoseconds(const timespec& t) { return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec; }

std::string realName(const std::string& path) {
  char real[PATH_MAX];
  // Where realpath fails, as for a missing file, the path stands as given and matches only that
  // spelling.
  return ::realpath(path.c_str(), real) ? std::string(real) : path;
}

} // namespace

FileStamp stampOf(const std::string& path) {
  struct stat s {};
  // exists stays false here, so sameFile matches nothing, not even another missing file.
  if (::stat(path.c_str(), &s) != 0) return {};
  return FileStamp{true,
                   static_cast<unsigned long long>(s.st_dev),
                   static_cast<unsigned long long>(s.st_ino),
                   static_cast<long long>(s.st_size),
                   nanoseconds(s.st_mtim),
                   nanoseconds(s.st_ctim)};
}

void noteInput(const std::string& path) {
  if (path == "-") return;
  const Input input{realName(path), stampOf(path)};
  for (Input& known : inputs())
    if (known.name == input.name) return void(known = input);
  inputs().push_back(input);
}

const FileStamp* inputLike(const FileStamp& target) {
  // The name must still lead to it: a file deleted since may have left its
  // number to a new one.
  for (const Input& known : inputs())
    if (known.stamp.sameFile(target) && stampOf(known.name).sameFile(target)) return &known.stamp;
  return nullptr;
}

const FileStamp* inputNamed(const std::string& path) {
  const std::string name = realName(path);
  for (const Input& known : inputs())
    if (known.name == name) return &known.stamp;
  return nullptr;
}
