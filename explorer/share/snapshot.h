// The explorer without its screen: what it shows after some keys, for the
// tool's --snapshot and for tests. Nothing here opens a window, so a
// program that only writes pictures links no screen at all.
#pragma once

#include <string>

#include "explorer/picture/image.h"
#include "explorer/session/session.h"

// Hands the keys to the explorer as typed, one by one; false when one of
// them ends it (q, Escape).
bool pressKeys(Explorer& explorer, const std::string& keys);

// The picture the window would first show, without opening it, its text
// drawn in the small built-in font (the window's own is a font file); or
// its map alone, with the layers. Precondition: the world is linked and the
// canvas is open.
enum class SnapshotParts { window, map };
// The same of an explorer as it stands (a session replayed, say).
Image snapshotOf(Explorer& explorer, SnapshotParts parts = SnapshotParts::window);
// asRead as for startExplorer.
Image explorerSnapshot(const std::string& worldName, Vec2D start, const std::string& keys,
                       SnapshotParts parts = SnapshotParts::window, const WorldLines* asRead = nullptr);
