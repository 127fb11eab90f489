// The linked world as an OBJ floor.
#pragma once

#include <string>

// Its vertices at z = 0, x and y as they are; its triangles as faces, in
// their order and winding; every wall edge once as an l element. Every
// coordinate reads back as the same float, so importing the file gives the
// same vertices, triangles and wall flags. Precondition: the world is linked.
std::string linkedWorldObj();
