// The plane an OBJ floor lies in: named, or found as the one its vertices
// are flat in. A modelling tool's y-up floor lies in xz, a z-up one in xy.
#pragma once

#include <string>
#include <vector>

#include "mesh_io/obj_reader.h"

enum class FloorPlane { automatic, xy, xz, yz };

// How far out of its plane a floor may spread: this share of its width.
constexpr double flatness = 1e-3;

// "auto", "xy", "xz" or "yz"; false for any other name.
bool floorPlaneNamed(const std::string& name, FloorPlane& plane);
const char* floorPlaneName(FloorPlane plane);

// The file's axes (0 x, 1 y, 2 z) that become the world's x and y.
// Precondition: plane is not automatic.
int worldXAxis(FloorPlane plane);
int worldYAxis(FloorPlane plane);
char axisName(int axis);

// The plane asked for, or for automatic the one the vertices in used (their
// positions in obj.vertices) spread least out of, preferring xy, then xz.
// Refuses, naming the spreads, a floor that is not flat in it.
ReadResult chooseFloorPlane(const ObjFile& obj, const std::vector<int>& used, FloorPlane asked, FloorPlane& chosen);
