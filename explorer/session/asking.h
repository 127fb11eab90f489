// "Which call did this?" asked of a pixel: the picture's map or its
// panorama, pointed at a column or at triangles, answered by the record.
#pragma once

#include "explorer/record/provenance.h"
#include "explorer/session/explorer.h"

// (x, y) is a pixel of the picture as shown: the map (0 .. 639, 0 .. 479),
// seen through its view, or the panorama under it.
Provenance provenanceAt(const Explorer& explorer, int x, int y);
