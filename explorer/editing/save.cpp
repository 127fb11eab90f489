#include "explorer/editing/save.h"

#include <fcntl.h>
#include <unistd.h>

#include "explorer/editing/editor.h"
#include "files/safe_file.h"
#include "world/text/reader.h"

namespace {

bool isFile(const std::string& name) { return name != "<stdin>" && stampOf(name).exists; }

// world-edited.txt beside `beside` (or in the current folder), numbered
// when that name is taken by anything, a symbolic link to nothing included.
std::string freshName(const std::string& beside) {
  const size_t slash = beside.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : beside.substr(0, slash + 1);
  std::string name = folder + "world-edited.txt";
  for (int k = 2; nameTaken(name); k++) name = folder + "world-edited-" + std::to_string(k) + ".txt";
  return name;
}

// The bytes of fd after the line that ends the world (its notes, which the
// reader never reads), copied to out; false when a write fails.
bool copyNotes(int fd, SafeFile& out) {
  const std::size_t end = worldExtent(fd);
  if (end == std::string::npos || ::lseek(fd, static_cast<off_t>(end), SEEK_SET) < 0) return true;
  // LF, CR LF or a lone CR ends the terminator's line, as the reader counts lines.
  enum { inLine, afterReturn, copying } state = inLine;
  char block[65536];
  for (ssize_t got = 0; (got = ::read(fd, block, sizeof block)) > 0;) {
    const auto size = static_cast<std::size_t>(got);
    std::size_t from = 0;
    while (state != copying && from < size) {
      const char ch = block[from];
      if (state == afterReturn) {
        state = copying;
        from += ch == '\n';
        break;
      }
      from++;
      if (ch == '\n') state = copying;
      if (ch == '\r') state = afterReturn;
    }
    if (state == copying && from < size && !out.write(block + from, size - from)) return false;
  }
  return true;
}

// Writes the world's text to path, with the notes of the file it replaces:
// "" or why not.
std::string writeWorld(const std::string& path, Overwrite overwrite) {
  SafeFile file(path, overwrite);
  file.write(linkedWorldText());
  if (overwrite != Overwrite::never && file.ok()) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) copyNotes(fd, file), ::close(fd);
  }
  return file.commit().empty() ? "" : file.reason();
}

void save(SaveState& state, const std::string& path, Overwrite overwrite) {
  const std::string failed = writeWorld(path, overwrite);
  // The file now holds the world as the explorer does: no change to ask about.
  if (failed.empty() && overwrite == Overwrite::readInput) noteInput(path);
  state.said = failed.empty() ? "saved to " + path : "cannot save to " + path + ": " + failed;
}

// Whether the file is not as this program read it.
bool changedSinceRead(const std::string& name) {
  const FileStamp* read = inputNamed(name);
  return read && !(*read == stampOf(name));
}

void askToOverwrite(SaveState& state, const std::string& worldName) {
  state.overwriteAsked = true;
  state.askedOver = stampOf(worldName);
  state.said = changedSinceRead(worldName) ? worldName + " has changed since it was read: w again writes over it"
                                           : "w again writes over " + worldName;
}

} // namespace

void pressSave(SaveState& state, const std::string& worldName) {
  if (!isFile(worldName)) {
    state.overwriteAsked = false;
    return save(state, freshName(worldName == "<stdin>" ? "" : worldName), Overwrite::never);
  }
  // A file changed since the question is asked about again, as it now is.
  if (!state.overwriteAsked || !(stampOf(worldName) == state.askedOver)) return askToOverwrite(state, worldName);
  state.overwriteAsked = false;
  if (changedSinceRead(worldName)) noteInput(worldName); // the user has seen it changed and said to write over it
  save(state, worldName, Overwrite::readInput);
}
