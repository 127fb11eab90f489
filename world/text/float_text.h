// Floats as text that reads back as the same float, with the C library
// alone (the page's C++ library has no float to_chars).
#pragma once

#include <string>

// The shortest of the precisions 6 to 9 that reads back as x; 9 always does.
std::string floatText(float x);
