/*
 * Mounts a tmpfs over a folder for the life of a SmallDisk and can fill it or make it read-only,
 * and lists the partial files found in a folder.
 */
#include "tests/support/small_disk.h"

#include <sys/mount.h>

#include <filesystem>
#include <fstream>

namespace {

bool mounted(const std::string& at) {
  std::error_code ignored;
  std::filesystem::create_directories(at, ignored);
  return ::mount("tmpfs", at.c_str(), "tmpfs", 0, "size=64k") == 0;
}

} // namespace

SmallDisk::SmallDisk(const std::string& at) : at_(at), mounted_(mounted(at)) {}

SmallDisk::~SmallDisk() {
  // MNT_DETACH takes the mount out of the tree even while files on it are open.
  if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
}

void SmallDisk::fill() const {
  std::ofstream filler(at_ + "/filler", std::ios::binary);
  const std::string block(4096, 'f');
  // 64 blocks of 4096 bytes are 256 kB, four times the mount's size, so a write fails before the
  // count runs out.
  for (int k = 0; k < 64 && filler.write(block.data(), block.size()); k++) {
  }
  filler.flush();
  // What is left of the last block, byte by byte.
  for (int k = 0; k < 4096 && filler.put('f') && filler.flush(); k++) {
  }
}

bool SmallDisk::readOnly() const {
  // Checking mounted_ first keeps the remount from being tried on a folder that is no mount of
  // ours.
  return mounted_ && ::mount(nullptr, at_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

std::vector<std::string> leftoverTemporaries(const std::string& folder) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename().string().find(".partial") != std::string::npos)
      found.push_back(entry.path().filename());
  return found;
}
