#!/usr/bin/env python3
"""Checks the house's layers from the code's own includes: each room of
source files includes only itself and the rooms below it in LAYERS, and no
room holds more than MAX_FILES source files. Prints each fault on a line of
its own and exits 1 when there is any."""
import pathlib
import re
import subprocess
import sys

# Lowest first. A room may include any room before it in this list. The
# programs' entry points, the tests, the benchmarks and the fuzz targets sit
# on top and may include anything.
LAYERS = [
    "world", "files", "cli", "canvas", "formats", "platform", "meshes", "visibility", "view", "mesh_io", "app",
    "explorer/editing", "explorer/record", "explorer/picture", "explorer/session",
    "explorer/share", "explorer/drive", "figures", "tool_words", "commands", "tools",
]
TOP = ("tests", "bench", "fuzz")
MAX_FILES = 14
SOURCE = (".cpp", ".h", ".c")


def room_of(path):
    parts = path.split("/")
    for depth in (2, 1):
        room = "/".join(parts[:depth])
        if room in LAYERS or room in TOP:
            return room
    return None


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    try:
        files = sorted(set(subprocess.check_output(["git", "ls-files", *("*" + s for s in SOURCE)], cwd=root,
                                                   text=True, stderr=subprocess.DEVNULL).split()))
    except (OSError, subprocess.CalledProcessError):  # a source tree without its history
        files = sorted(str(p.relative_to(root)) for p in root.rglob("*") if p.suffix in SOURCE
                       and p.relative_to(root).parts[0] in {r.split("/")[0] for r in LAYERS + list(TOP)})
    faults = []
    for path in files:
        room = room_of(path)
        if room is None:
            faults.append(f"{path}: in no room of the layers")
            continue
        if room in TOP:
            continue
        text = (root / path).read_text(errors="replace")
        for included in re.findall(r'(?m)^\s*#\s*include\s+"([^"]+)"', text):
            target = room_of(included)
            if target is None or target == room:
                continue
            if target in TOP or LAYERS.index(target) > LAYERS.index(room):
                faults.append(f"{path}: {room} includes {included}, in {target} above it")
    folders = {}
    for path in files:
        folders.setdefault(str(pathlib.PurePath(path).parent), []).append(path)
    for folder, inside in sorted(folders.items()):
        if len(inside) > MAX_FILES:
            faults.append(f"{folder}/: {len(inside)} source files, more than {MAX_FILES}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
