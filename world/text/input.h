// The characters of a world file, read only as far as the reader asks for
// them: a file that never ends (a device, an endless pipe) is read no
// further than the record being parsed, and only a bounded window of it is
// ever held in memory.
#pragma once

#include <cstddef>
#include <string>

class WorldInput {
public:
  explicit WorldInput(const std::string& text); // all of it already in memory
  explicit WorldInput(int fd);                  // read from fd as needed; not closed here

  // The character `ahead` places past the reading position, or -1 past the
  // end of the input. Reads more only when it must, so a pipe whose writer
  // stays open is never waited on for more than this one character.
  int peek(std::size_t ahead = 0) { return at(offset() + ahead); }
  void advance(std::size_t count = 1);

  // Characters consumed since the start of the input.
  std::size_t offset() const { return dropped_ + pos_; }
  // The character at this offset (at least the kept offset, see keepFrom),
  // or -1 past the end of the input.
  int at(std::size_t offset) {
    if (offset >= dropped_ && offset - dropped_ < buffer_.size())
      return static_cast<unsigned char>(buffer_[offset - dropped_]); // held already: the usual case
    return atOrBeyondTheEnd(offset);
  }
  // Lets go of everything before this offset, so that an endless input
  // costs no memory.
  void keepFrom(std::size_t offset) { keep_ = offset; }

  int readError() const { return error_; } // errno of a failed read, or 0

private:
  bool readMore();
  int atOrBeyondTheEnd(std::size_t offset);

  std::string buffer_;
  std::size_t pos_ = 0;     // reading position in buffer_
  std::size_t dropped_ = 0; // characters let go of before buffer_[0]
  std::size_t keep_ = 0;    // offset before which nothing is needed again
  int fd_ = -1;             // where more comes from; -1 when all is in buffer_
  bool ended_ = false;
  int error_ = 0;
};
