// The explorer's loop over its screen, for whichever backend is linked.
#pragma once

#include <string>
#include <vector>

#include "world/world.h"

// What checking the world in the tables finds, a line each; null for none.
using WorldFindings = std::vector<std::string> (*)();

// Opens the explorer's screen on the linked world with the eye at start,
// after the keys of `keys` (characters, as typed), and runs it until q,
// Escape or a close; "" then, or why the screen could not open. After each
// edit the screen is given the world's file and, with findings, what
// checking it finds. Precondition: the world is linked and the canvas is open.
std::string runExplorer(const std::string& worldName, Vec2D start, const std::string& keys = "",
                        WorldFindings findings = nullptr);
