// Text drawn into a picture with a 5 x 8 bitmap font of its own, for the
// pictures the tool writes without a window (and so without a font file).
#pragma once

#include <cstdint>
#include <string>

#include "explorer/picture/image.h"

constexpr int smallGlyphWidth = 5;
constexpr int smallGlyphHeight = 8; // 7 and a row for descenders
constexpr int smallAdvance = 6;     // a glyph and a blank column
constexpr int smallLineHeight = 10; // a line and room for the next

// Pixels text takes across: smallAdvance per character.
int smallTextWidth(const std::string& text);

// Draws text with its top left at (x, y); clipped to the picture. A
// character outside printable ASCII is drawn as "?".
void drawSmallText(Image& image, int x, int y, const std::string& text, std::uint32_t rgb);
