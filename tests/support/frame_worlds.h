// The worlds whole frames are tested on, met one after another: small and
// bundled ones, mazes, and the hardest sound meshes, ending where it began
// so that nothing kept from a larger world shows in a smaller one.
#pragma once

#include <string>
#include <vector>

struct NamedWorld {
  const char* name;
  std::string text;
};

std::vector<NamedWorld> worldsMetOneAfterAnother();
