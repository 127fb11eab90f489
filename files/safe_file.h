// One way to write a user's file: the bytes go to a temporary file in the
// same folder, which is flushed and synced to the disk and only then
// renamed over the target. A failure at any point (a full disk, a folder
// that cannot be written, Ctrl+C) leaves the file that was there exactly
// as it was, and says so. "-" is standard output, and a device or a pipe
// (anything under /dev or /proc, or that is not a plain file) is written
// as the stream it is.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "files/stamp.h"

enum class Overwrite {
  // A name the user gave: a file there is replaced (the one a symbolic link
  // points to, when it points to one), but never a file this command read.
  allowed,
  // A default name: nothing already there (a file, a symbolic link, even
  // one to nothing) is replaced, nor followed.
  never,
  // The file the world was read from: replaced only as it stood when read.
  readInput,
};

class SafeFile {
public:
  SafeFile(const std::string& path, Overwrite overwrite);
  ~SafeFile(); // unless committed, the temporary file goes and the target stays as it was
  SafeFile(const SafeFile&) = delete;
  SafeFile& operator=(const SafeFile&) = delete;

  // Adds bytes to the file; false once any write has failed (then commit
  // fails, saying why). Nothing is written after a failure.
  bool write(const void* bytes, std::size_t size);
  bool write(const std::string& text) { return write(text.data(), text.size()); }
  bool ok() const { return reason_.empty(); }
  // Hands what is written so far to the system (not yet the target): a
  // full disk shows here, not only at the end. False as write is.
  bool flush();

  // Makes the written bytes the file: "" when done, else reason() (the
  // target then as it was).
  std::string commit();

  // Why not, e.g. "No space left on device; the file there is as it was";
  // "" while all is well.
  const std::string& reason() const { return reason_; }
  // "cannot write NAME: " and the reason, or "".
  std::string error() const;
  // The target has changed since it was read (readInput only).
  bool changedSinceRead() const { return changed_; }

private:
  void open(Overwrite overwrite);
  void openStream();
  bool fail(const std::string& why);
  bool failFromErrno(int error, const char* doing = nullptr);
  bool place();
  void discard();

  std::string path_;   // as given, for messages
  std::string target_; // the file to replace: path_, or where its link points
  std::string temporary_;
  std::FILE* stream_ = nullptr;
  bool streamOnly_ = false; // "-", a device, a pipe: written in place
  bool noReplace_ = false;
  bool existed_ = false;
  bool changed_ = false;
  bool done_ = false;
  FileStamp before_;     // the target when this began
  bool wasRead_ = false; // readInput, and the target was noted as read:
  FileStamp read_;       // as it stood then
  int slot_ = -1;
  std::string reason_;
};

// The whole of bytes as the file at path, as SafeFile writes it: "" or
// "cannot write NAME: why".
std::string writeWholeFile(const std::string& path, const std::string& bytes, Overwrite overwrite);

// Whether anything (a file, a folder, a symbolic link even to nothing) has
// the name path.
bool nameTaken(const std::string& path);
