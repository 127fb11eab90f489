// A small file system of its own at a folder, for writes under faults: a
// disk that is full, or one that takes no writes at all. Only root can
// mount one; where it cannot, ok() is false and the test says it skipped.
#pragma once

#include <string>
#include <vector>

class SmallDisk {
public:
  explicit SmallDisk(const std::string& at); // a 64 kB tmpfs; the folder is made
  ~SmallDisk();                              // unmounted, with all on it
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool ok() const { return mounted_; }
  const std::string& path() const { return at_; }
  // Fills what is left of it with a file of its own.
  void fill() const;
  // Takes no more writes; false when it cannot be made so.
  bool readOnly() const;

private:
  std::string at_;
  bool mounted_ = false;
};

// The temporaries a write left in folder (none, when all is well).
std::vector<std::string> leftoverTemporaries(const std::string& folder);

// Why a test of a disk fault cannot run here.
constexpr const char* noSmallDisk = "no file system of its own can be mounted here (that needs root)";
