#include "world/text/input.h"

#include <unistd.h>

#include <cerrno>

namespace {
constexpr std::size_t chunk = 4096;
} // namespace

WorldInput::WorldInput(const std::string& text) : buffer_(text), ended_(true) {}

WorldInput::WorldInput(int fd) : fd_(fd) {}

bool WorldInput::readMore() {
  if (ended_) return false;
  // Drop what nobody needs again, so an endless run of blanks costs no memory.
  const std::size_t keepAt = keep_ > dropped_ ? keep_ - dropped_ : 0;
  const std::size_t drop = keepAt < pos_ ? keepAt : pos_;
  if (drop >= chunk) {
    buffer_.erase(0, drop);
    pos_ -= drop;
    dropped_ += drop;
  }
  char block[chunk];
  for (;;) {
    // read() returns what is there: a pipe whose writer stays open is not
    // waited on for more than the world needs.
    const ssize_t got = ::read(fd_, block, sizeof block);
    if (got > 0) {
      buffer_.append(block, static_cast<std::size_t>(got));
      return true;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) error_ = errno;
    ended_ = true;
    return false;
  }
}

int WorldInput::atOrBeyondTheEnd(std::size_t offset) {
  while (offset >= dropped_ + buffer_.size())
    if (!readMore()) return -1;
  if (offset < dropped_) return -1; // let go of already
  return static_cast<unsigned char>(buffer_[offset - dropped_]);
}

void WorldInput::advance(std::size_t count) {
  if (count > 0) at(offset() + count - 1);
  pos_ = pos_ + count < buffer_.size() ? pos_ + count : buffer_.size();
}
