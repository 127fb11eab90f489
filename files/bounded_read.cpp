/*
 * Reads a named file or standard input in blocks and tests the size limits after each block, so
 * endless input is given up soon after it passes one. Success is an empty string; a failure is a
 * message beginning with the printable name.
 */
#include "files/bounded_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/stamp.h"

namespace {

// The start of a line for a message: a short excerpt, its control bytes
// shown as '?'.
std::string excerpt(const std::string& text, std::size_t from) {
  std::string s = text.substr(from, 60);
  for (char& ch : s)
    if (static_cast<unsigned char>(ch) < ' ' || ch == 127) ch = '?';
  return "\"" + s + "...\"";
}

// Reads fd to its end or one byte past the limit, checking each line as it
// comes: "" or why not, after name.
std::string readWithin(int fd, const std::string& name, const char* what, std::string& out, TextLimits limits) {
  out.clear();
  std::size_t lineStart = 0;
  int line = 1;
  char block[4096];
  for (;;) {
    const ssize_t got = ::read(fd, block, sizeof block);
    // A signal that interrupts the read before any byte came is no failure, so the read is tried
    // again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return name + ": cannot read: " + std::strerror(errno);
    if (got == 0) return "";
    const std::size_t from = out.size();
    out.append(block, static_cast<std::size_t>(got));
    // Only the new bytes are scanned; lineStart carries over, so a line spanning several blocks is
    // measured from its true start.
    for (std::size_t k = from; k < out.size(); k++)
      if (out[k] == '\n') lineStart = k + 1, line++;
    if (out.size() - lineStart > limits.maxLine)
      return name + ":" + std::to_string(line) + ": a line longer than " + std::to_string(limits.maxLine) +
             " characters: " + excerpt(out, lineStart);
    if (out.size() > limits.maxBytes)
      return name + ": more than " + std::to_string(limits.maxBytes) + " bytes; " + what + " is at most that long";
  }
}

} // namespace

std::string readTextFile(const std::string& path, const char* what, std::string& out, TextLimits limits) {
  out.clear();
  const std::string name = path == "-" ? "<stdin>" : printableName(path);
  if (path == "-") return readWithin(STDIN_FILENO, name, what, out, limits);
  noteInput(path);
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return name + ": cannot open: " + std::strerror(errno);
  struct stat s {};
  std::string error;
  // Opening a folder for reading succeeds, so it is caught here to give a clearer message than the
  // failing read would.
  if (::fstat(fd, &s) == 0 && S_ISDIR(s.st_mode))
    error = name + " is a folder, not " + what;
  else
    error = readWithin(fd, name, what, out, limits);
  ::close(fd);
  // The part read before a failure must not pass for the whole file.
  if (!error.empty()) out.clear();
  return error;
}
