#include "explorer/editing/save.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "explorer/editing/editor.h"

namespace {

bool isFile(const std::string& name) { return name != "<stdin>" && access(name.c_str(), F_OK) == 0; }

// world-edited.txt beside `beside` (or in the current folder), numbered
// when that is taken.
std::string freshName(const std::string& beside) {
  const size_t slash = beside.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : beside.substr(0, slash + 1);
  std::string name = folder + "world-edited.txt";
  for (int k = 2; access(name.c_str(), F_OK) == 0; k++) name = folder + "world-edited-" + std::to_string(k) + ".txt";
  return name;
}

// Writes the world's text to path: "" or why not.
std::string writeWorld(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return std::strerror(errno);
  const std::string text = linkedWorldText();
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  const int error = errno;
  if (std::fclose(file) != 0 || !written) return std::strerror(written ? errno : error);
  return "";
}

void save(SaveState& state, const std::string& path) {
  const std::string failed = writeWorld(path);
  state.said = failed.empty() ? "saved to " + path : "cannot save to " + path + ": " + failed;
}

} // namespace

void pressSave(SaveState& state, const std::string& worldName) {
  if (!isFile(worldName)) {
    state.overwriteAsked = false;
    return save(state, freshName(worldName == "<stdin>" ? "" : worldName));
  }
  if (!state.overwriteAsked) {
    state.overwriteAsked = true;
    state.said = "w again writes over " + worldName;
    return;
  }
  state.overwriteAsked = false;
  save(state, worldName);
}
