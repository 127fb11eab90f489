#include "tests/support/worlds.h"

#include <gtest/gtest.h>

#include "world/reader.h"
#include "world/topology.h"

void loadWorld(const std::string& text) {
  const ReadResult r = readWorldText(text);
  ASSERT_TRUE(r.ok) << r.line << ": " << r.message;
  computeNeighbors();
  correctWalls();
}
