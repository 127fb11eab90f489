/*
 * Fills a hidden temporary file beside the target and renames it into place on commit(), so the
 * target's name leads to the old content or the new, not to a half-written mix. open() chooses
 * between that and writing straight to a stream, such as standard output, a pipe or a device. The
 * first failure stays in reason_, turns later writes into no-ops and is what commit() returns. An
 * object destroyed without commit() discards its temporary.
 */
#include "files/safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "files/interrupt.h"
#include "world/text/reader.h"

namespace {

// Written where they are: what is there is not a file that a rename could
// replace (and /dev/stdout may lead to the very file a shell opened).
bool streamPath(const std::string& path) { return path.rfind("/dev/", 0) == 0 || path.rfind("/proc/", 0) == 0; }

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

mode_t newFileMode() {
  // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives mode
  // 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Renames from to to unless to is taken, whatever has the name.
bool moveWithoutReplacing(const char* from, const char* to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return true;
  // These two errors mean the flag is not supported here, so the fallbacks below are tried; any
  // other is the real answer.
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  // A hard link fails on a taken name just as that rename does; where there
  // are no links either, the name is looked at first.
  if (::link(from, to) == 0) return ::unlink(from), true;
  if (errno == EEXIST) return false;
  if (nameTaken(to)) return errno = EEXIST, false;
  return ::rename(from, to) == 0;
}

// The rename itself reaches the disk with its folder; a file system that
// cannot sync a folder offers nothing better, so a failure is not one here.
void syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

} // namespace

SafeFile::SafeFile(const std::string& path, Overwrite overwrite) : path_(path), target_(path) { open(overwrite); }

SafeFile::~SafeFile() {
  if (!done_) discard();
}

bool SafeFile::fail(const std::string& why) {
  // Later failures tend to follow from the first, so only that one is kept. The result is false in
  // every case, which lets callers return it directly.
  if (!reason_.empty()) return false;
  reason_ = why;
  if (existed_ && !streamOnly_) reason_ += "; the file there is as it was";
  return false;
}

bool SafeFile::failFromErrno(int error, const char* doing) {
  return fail((doing ? std::string(doing) + ": " : std::string()) + std::strerror(error));
}

std::string SafeFile::error() const {
  if (reason_.empty()) return "";
  return (path_ == "-" ? "cannot write to standard output" : "cannot write " + printableName(path_)) + ": " + reason_;
}

void SafeFile::open(Overwrite overwrite) {
  if (path_ == "-") {
    stream_ = stdout, streamOnly_ = true;
    return;
  }
  if (path_.empty()) return void(fail("no file name given"));
  if (streamPath(path_)) return openStream();
  noReplace_ = overwrite == Overwrite::never;
  struct stat named {};
  struct stat s {};
  // lstat looks at the name itself, so a symbolic link counts as taken even when it leads nowhere.
  const bool taken = ::lstat(path_.c_str(), &named) == 0;
  if (taken && noReplace_)
    return void(fail(S_ISLNK(named.st_mode) ? "a symbolic link has that name; it is neither followed nor replaced"
                                            : "something of that name is there already; it is not replaced"));
  if (taken && S_ISLNK(named.st_mode)) {
    char real[PATH_MAX];
    if (::stat(path_.c_str(), &s) != 0 || !::realpath(path_.c_str(), real))
      return void(fail("it is a symbolic link to nothing; it is not followed"));
    // With the link resolved, the rename replaces the file it leads to and the link itself
    // survives.
    target_ = real;
  } else if (taken) {
    s = named;
  }
  if (taken && !S_ISREG(s.st_mode) && !S_ISDIR(s.st_mode)) return openStream(); // a pipe, a device
  if (taken && S_ISDIR(s.st_mode)) return void(fail("it is a folder"));
  existed_ = taken;
  before_ = stampOf(target_);
  if (overwrite == Overwrite::readInput) {
    // The stamp from the time of reading is kept for comparison, here and again in place(), so
    // that a change made since then is not overwritten.
    if (const FileStamp* read = inputNamed(target_)) wasRead_ = true, read_ = *read;
    if (wasRead_ && !(read_ == before_)) {
      changed_ = true;
      return void(fail("it has changed since it was read"));
    }
  } else if (inputLike(before_) || inputNamed(target_)) {
    return void(fail("this command reads that file; write the output to another"));
  }
  // The temporary shares the target's folder because a rename cannot cross file systems. For
  // out/a.txt the pattern is out/.a.txt.XXXXXX.partial, and the 8 below is the length of
  // ".partial", which mkostemps must leave alone.
  std::string pattern = folderOf(target_) + "/." + baseOf(target_) + ".XXXXXX.partial";
  const int fd = ::mkostemps(pattern.data(), 8, O_CLOEXEC);
  if (fd < 0) return void(failFromErrno(errno, "cannot make a file in its folder"));
  temporary_ = pattern;
  // From here a signal that ends the program also removes the file. A slot of -1 is harmless,
  // since releaseTemporary ignores it.
  slot_ = holdTemporary(temporary_.c_str());
  ::fchmod(fd, taken ? (s.st_mode & 07777) : newFileMode());
  if (taken && ::fchown(fd, s.st_uid, s.st_gid) != 0) {
    // Another owner's file is written as this user's: nothing better can be done.
  }
  // If this fails, the temporary stays on disk until commit() or the destructor discards it.
  if (!(stream_ = ::fdopen(fd, "wb"))) {
    failFromErrno(errno);
    ::close(fd);
  }
}

void SafeFile::openStream() {
  streamOnly_ = true;
  // Without O_CREAT a missing device is an error rather than a new file, and O_NOCTTY keeps a
  // terminal from becoming the controlling one.
  const int fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd >= 0 && (stream_ = ::fdopen(fd, "wb"))) return;
  // Saved first, because close may overwrite errno.
  const int error = errno;
  if (fd >= 0) ::close(fd);
  failFromErrno(error);
}

bool SafeFile::write(const void* bytes, std::size_t size) {
  if (!reason_.empty() || !stream_) return false;
  if (size == 0 || std::fwrite(bytes, 1, size, stream_) == size) return true;
  return failFromErrno(errno);
}

bool SafeFile::flush() {
  if (!reason_.empty() || !stream_) return false;
  return std::fflush(stream_) == 0 || failFromErrno(errno);
}

bool SafeFile::place() {
  if (noReplace_) {
    if (moveWithoutReplacing(temporary_.c_str(), target_.c_str())) return true;
    return errno == EEXIST ? fail("something of that name appeared meanwhile; it is not replaced")
                           : failFromErrno(errno);
  }
  // Checked again at the last moment: another program may have written it.
  const FileStamp now = stampOf(target_);
  if (wasRead_ && !(now == read_)) {
    changed_ = true;
    return fail("it has changed since it was read");
  }
  if (!wasRead_ && !(now == before_)) return fail("another program wrote it meanwhile; it is not replaced");
  return ::rename(temporary_.c_str(), target_.c_str()) == 0 || failFromErrno(errno);
}

std::string SafeFile::commit() {
  // A second commit() writes nothing and gives the same answer again.
  if (done_) return error();
  done_ = true;
  if (streamOnly_) {
    if (stream_ && std::fflush(stream_) != 0) failFromErrno(errno);
    // The stream's error flag also catches a failed write that this last flush does not report.
    if (stream_ && std::ferror(stream_)) fail("a write failed");
    // Standard output is flushed but left open for the rest of the program.
    if (stream_ && stream_ != stdout && std::fclose(stream_) != 0) failFromErrno(errno);
    stream_ = nullptr;
    return error();
  }
  if (!stream_) {
    discard();
    return error();
  }
  if (reason_.empty() && std::fflush(stream_) != 0) failFromErrno(errno);
  // The data must reach the disk before the rename does, or a crash could leave the new name on an
  // incomplete file.
  if (reason_.empty() && ::fsync(::fileno(stream_)) != 0) failFromErrno(errno);
  // Closed even after a failure, to free the descriptor; errno is taken at once, before another
  // call can change it.
  const bool closed = std::fclose(stream_) == 0;
  const int closing = errno;
  stream_ = nullptr;
  if (!closed) failFromErrno(closing);
  // The last point at which a requested stop can still leave the target untouched.
  if (reason_.empty() && stopAsked()) fail("stopped before it was written");
  if (reason_.empty() && place()) {
    // Released only after the move: the temporary name is gone by then, so a signal in between
    // finds nothing to unlink.
    releaseTemporary(slot_);
    temporary_.clear();
    syncFolder(folderOf(target_));
    return "";
  }
  discard();
  return error();
}

// Every member is reset as it is dealt with, so nothing is closed or unlinked twice.
void SafeFile::discard() {
  if (stream_ && !streamOnly_) std::fclose(stream_);
  if (stream_ && streamOnly_ && stream_ != stdout) std::fclose(stream_);
  stream_ = nullptr;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  releaseTemporary(slot_);
  slot_ = -1;
}

std::string writeWholeFile(const std::string& path, const std::string& bytes, Overwrite overwrite) {
  SafeFile file(path, overwrite);
  // The result can be ignored, since commit() returns the first failure, including one from open()
  // or this write.
  file.write(bytes);
  return file.commit();
}

bool nameTaken(const std::string& path) {
  struct stat s {};
  // A dangling symbolic link counts as taken, while a name that cannot be looked up for whatever
  // reason counts as free.
  return ::lstat(path.c_str(), &s) == 0;
}
