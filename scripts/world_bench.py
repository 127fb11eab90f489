#!/usr/bin/env python3
"""trimaze-tool bench --json of every bundled world and of the maze at the
tables' capacity, one world after another, into BENCH_BUILD_DIR/world_bench.json;
prints each world's check start against the C program that only reads the
same file, both timed in that world's run.

Usage: world_bench.py BENCH_BUILD_DIR
"""
import json
import pathlib
import subprocess
import sys

build = pathlib.Path(sys.argv[1])
tool = build / "tools" / "trimaze-tool"
# The benchmarks' capacity maze: capacityMaze() in meshes/stress_worlds.cpp.
capacity = build / "capacity-maze.txt"
subprocess.run([tool, "gen", "--cols", "9", "--rows", "9", "--cell", "10", "--seed", "11", "--loops", "30",
                "-o", capacity], check=True)
worlds = {str(p.parent.relative_to("worlds")): p for p in sorted(pathlib.Path("worlds").glob("**/world.txt"))}
worlds["capacity maze"] = capacity
figures = {}
for name, path in worlds.items():
    run = subprocess.run([tool, "bench", path, "--json", "--frames", "200", "--starts", "101"], check=True,
                         capture_output=True, text=True)
    figures[name] = json.loads(run.stdout)
    got = figures[name]
    if got["check_start_x_c"] is None:
        sys.exit("world_bench: the check's start was not timed (no read_floor beside %s)" % tool)
    print("check start, %-22s %.2f x the C program (%.2f ms against %.2f ms)"
          % (name + ":", got["check_start_x_c"], got["check_start_ms"]["median"], got["c_start_ms"]["median"]))
(build / "world_bench.json").write_text(json.dumps(figures, indent=1) + "\n")
