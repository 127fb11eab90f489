// A file as it stood at one moment, to tell later whether it is the same
// file and whether anyone has written it since; and the files this command
// has read, so that nothing it writes lands on one of them unasked.
#pragma once

#include <string>

struct FileStamp {
  bool exists = false;
  unsigned long long device = 0, inode = 0;
  long long size = 0;
  long long modifiedNs = 0, changedNs = 0; // content and metadata changes, in nanoseconds
  bool sameFile(const FileStamp& other) const {
    return exists && other.exists && device == other.device && inode == other.inode;
  }
  bool operator==(const FileStamp&) const = default;
};

// The file at path as it stands now, through any symbolic link.
FileStamp stampOf(const std::string& path);

// Notes that this command is about to read path (nothing for "-"): taken
// before the read, so that a change made while it reads shows as a change.
// Noting a file again takes it as it now stands.
void noteInput(const std::string& path);

// The stamp noted of an input that is the same file as target, or that was
// read under the name path (by any spelling of it), or null.
const FileStamp* inputLike(const FileStamp& target);
const FileStamp* inputNamed(const std::string& path);
