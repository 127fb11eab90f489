// The explorer's picture of the map and the panorama under it: the frame
// as its first calls left it, then each layer the view asks for, in order.
#pragma once

#include <vector>

#include "explorer/picture/image.h"
#include "explorer/record/provenance.h"
#include "explorer/record/swept_frame.h"

// What the picture shows of a frame.
struct MapScene {
  const SweptFrame& frame;
  int calls;                       // the calls shown: all of them, or the steps so far
  int currentCall;                 // the step whose call is marked (its edge and wedge), or -1 outside step mode
  bool truth;                      // the truth layer
  bool difference;                 // where the sound sweep differs (the frame holds the difference)
  bool tree;                       // the calls as a tree, and what the current call changed
  bool handles;                    // the editor's vertex handles
  const std::vector<int>& flagged; // the triangles the check finds fault with
  const Provenance& asked;         // what an answer to "which call" names
};

// Precondition: the image is mapWidth x pictureHeight, the world the frame
// was swept in is the linked one, and the canvas is open (it is drawn on).
void drawMap(Image& image, const MapScene& scene);
