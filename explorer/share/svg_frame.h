// The frame as an SVG picture: the map's edges, the triangles the sweep
// filled with their outlines, the columns, the eye, and the truth layer
// when it is shown. Every element runs through the pixel centres the
// program draws through, with crisp edges, so that rasterised at 640 x 480
// it gives the program's pixels but where a slanted line steps a pixel
// differently (the tests hold that to a tenth of a percent of the pixels;
// it is under a hundredth on the bundled worlds).
#pragma once

#include <string>

#include "explorer/session/session.h"

// The frame after the record's first `calls` calls. Precondition: the world
// the record was swept in is the linked one.
std::string frameSvg(const FrameRecord& record, int calls);

// What the explorer shows of the map: the frame as its steps leave it, and
// the truth over it when shown. Explained, it is what the screen shows, as
// explained.h has it: the map through its view with the current call's
// edge and wedge while stepping, the panorama and a caption under it, in a
// picture of mapWidth x explainedHeight.
std::string explorerSvg(const Explorer& explorer, bool explained = false);
