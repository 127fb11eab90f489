#!/usr/bin/env python3
"""Writes docs/performance.md and the README's performance section from one
`make bench` run: the JSON that trimaze_bench and cgal_bench wrote. Every
figure is a ratio measured in that run; nothing here is typed by hand.

Usage: performance.py BENCH_BUILD_DIR DOC README
"""
import json
import os
import platform
import re
import sys
import textwrap

build, doc_path, readme_path = sys.argv[1:4]


def load(name):
    path = os.path.join(build, name)
    if not os.path.exists(path):
        return None
    with open(path) as f:
        return json.load(f)


bench = load("trimaze_bench.json")
cgal = load("cgal_bench.json")
if bench is None:
    sys.exit("performance: run make bench first (no %s/trimaze_bench.json)" % build)


def runs(data):
    """Benchmark name -> {aggregate or 'single': entry}."""
    found = {}
    for b in data["benchmarks"]:
        name = b.get("run_name", b["name"])
        found.setdefault(name, {})[b.get("aggregate_name", "single")] = b
    return found


figures = runs(bench)
cgal_figures = runs(cgal) if cgal else {}


def counter(table, name, key):
    entry = table.get(name)
    if not entry:
        return None
    chosen = entry.get("median") or entry.get("single")
    return chosen.get(key) if chosen else None


def milliseconds(table, name):
    """The real time of a benchmark's median run, in milliseconds."""
    entry = table.get(name)
    if not entry:
        return None
    chosen = entry.get("median") or entry.get("single")
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[chosen.get("time_unit", "ns")]
    return chosen["real_time"] * scale


def spread(table, name, key):
    """The median, and the coefficient of variation over repetitions."""
    entry = table.get(name, {})
    median = counter(table, name, key)
    cv = entry.get("cv", {}).get(key)
    if median is None:
        return "not measured"
    return "%.2f" % median + (" (cv %.0f%%)" % (cv * 100) if cv is not None else "")


def machine():
    model = "unknown processor"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    system = platform.system()
    try:
        with open("/etc/os-release") as f:
            pretty = re.search(r'^PRETTY_NAME="?([^"\n]*)', f.read(), re.M)
            if pretty:
                system = pretty.group(1)
    except OSError:
        pass
    context = bench["context"]
    return "%s, %d logical CPUs, %s, run on %s" % (model, context["num_cpus"], system, context["date"][:10])


def row(*cells):
    return "| " + " | ".join(cells) + " |"


frame_rows = [
    ("example world", "wholeFrame/example", "3"),
    ("demo maze", "wholeFrame/demo", "10"),
    ("maze at capacity (100 vertices, 162 triangles)", "wholeFrame/fullMaze", "10"),
]
figure_rows = [("example world", "example"), ("demo maze", "demo"), ("maze at capacity", "capacityMaze")]
worst_rows = [
    ("open hall filling the screen", "worstFrame/openHallFillingTheScreen"),
    ("open hall at capacity", "worstFrame/openHallAtCapacity"),
    ("fan far larger than the screen", "worstFrame/fanFarLargerThanTheScreen"),
    ("broken tangle at capacity", "worstFrame/brokenTangleAtCapacity"),
]
cgal_rows = [
    ("demo", "sweepAgainstCgal/demo/iterations:1"),
    ("9 x 9 maze", "sweepAgainstCgal/maze9x9/iterations:1"),
    ("capacity maze", "sweepAgainstCgal/capacityMaze9x9WithRooms/iterations:1"),
]


def cgal_cell(name, key):
    value = counter(cgal_figures, name, key)
    if value is None:
        return "no CGAL"
    low = counter(cgal_figures, name, key + "_low")
    high = counter(cgal_figures, name, key + "_high")
    return "%.2f (%.2f to %.2f)" % (value, low, high)


def headline():
    demo = counter(figures, "wholeFrame/demo", "x_memset")
    example = counter(figures, "wholeFrame/example", "x_memset")
    sweep = counter(cgal_figures, cgal_rows[0][1], "x_cgal")
    truth = counter(cgal_figures, cgal_rows[0][1], "truth_x_cgal")
    parts = [
        "A whole frame takes %.1f times a `memset` of the canvas on the example"
        " world and %.1f times on the demo maze." % (example, demo)
    ]
    floor_p = counter(figures, "figuresOf/demo/iterations:1", "frame_x_floor_p")
    if floor_p is not None:
        parts.append("On the demo that is %.2f times its floor, copying the map and writing each pixel"
                     " that differs from it once." % floor_p)
    if sweep is not None:
        parts.append(
            "On the demo, the sweep alone takes %.2f times the time CGAL's exact"
            " visibility takes for the same eyes, and the exact truth %.2f times." % (sweep, truth)
        )
    updates = [milliseconds(figures, n) for n in figures if n.startswith("explorerUpdate/")]
    updates = [u for u in updates if u is not None]
    if updates:
        parts.append(
            "On the worst worlds we could build, an explorer update takes at most %.1f ms." % max(updates)
        )
    return " ".join(parts)


def document():
    out = ["# Performance", "", "<!-- Made by scripts/performance.py from one make bench run: make performance -->", ""]
    out += [
        "Every figure here is a ratio measured in one run, because the machine's speed varies from",
        "run to run: a frame against a `memset` of the canvas timed beside it, the sweep against",
        "CGAL's exact visibility at the same eyes. The machine: %s." % machine(),
        "",
        "`make bench` repeats each benchmark and gives the median; \"cv\" is the coefficient of",
        "variation over the repetitions. CGAL's comparison takes each eye once per pass, in the same",
        "order for every method, after one untimed pass of each; its range is over 15 passes.",
        "",
        "## Whole frames",
        "",
        row("World", "Frame / memset", "Target"),
        row("---", "---", "---"),
    ]
    for label, name, target in frame_rows:
        out.append(row(label, spread(figures, name, "x_memset"), "at most %s" % target))
    out += ["", "Against the floor P of the same frame (the map it starts from copied, then each pixel",
            "where the frame differs from it written once, a run of one colour at a time), the sound",
            "sweep against the designed one per call over every key position, and the explorer's",
            "update with the truth on, each measured in one run, as `trimaze-tool bench` gives them:", "",
            row("World", "Frame / P", "Sound / designed, per call", "Explorer update"),
            row("---", "---", "---", "---")]
    for label, stem in figure_rows:
        name = "figuresOf/%s/iterations:1" % stem
        update = counter(figures, name, "explorer_update_ms")
        out.append(row(label, spread(figures, name, "frame_x_floor_p") + " (at most 1.5)",
                       spread(figures, name, "sound_x_designed") + " (at most 1.1)",
                       ("%.2f ms" % update if update is not None else "not measured") + " (at most 4)"))
    out += ["", "The hardest worlds within the tables, from their busiest eye:", "",
            row("World", "Frame / memset"), row("---", "---")]
    for label, name in worst_rows:
        out.append(row(label, spread(figures, name, "x_memset")))
    out += ["", "## The sweep against CGAL", "",
            row("World", "designed sweep / CGAL", "sound sweep / CGAL", "exact truth / CGAL"),
            row("---", "---", "---", "---")]
    for label, name in cgal_rows:
        out.append(row(label, cgal_cell(name, "x_cgal"), cgal_cell(name, "sound_x_cgal"),
                       cgal_cell(name, "truth_x_cgal")))
    if not cgal:
        out += ["", "CGAL was not installed for this run (`libcgal-dev`)."]
    out += ["", "The sound sweep against the designed one, per call, at every key position:", "",
            row("World", "sound / designed, per call"), row("---", "---")]
    for label, name in [("demo", "soundAgainstDesigned/demo/iterations:1"),
                        ("9 x 9 maze", "soundAgainstDesigned/maze9x9/iterations:1"),
                        ("capacity maze", "soundAgainstDesigned/capacityMaze/iterations:1")]:
        out.append(row(label, spread(figures, name, "per_call_sound_x_designed")))
    out += ["", "## Finding what a frame changed", "",
            "Before it sends anything, the window finds what a frame changed: only where the canvas",
            "recorded drawing (recorded), or over every pixel (everywhere), as a multiple of drawing",
            "the frame, for a step of the eye:", "",
            row("World", "recorded / drawing", "everywhere / drawing"), row("---", "---", "---")]
    for label, stem in [("demo", "demo"), ("example", "example")]:
        out.append(row(label, spread(figures, "changeFinding/%sRecorded" % stem, "x_frame"),
                       spread(figures, "changeFinding/%sEverywhere" % stem, "x_frame")))
    out += ["", "## Hostile worlds", "",
            "What is derived from a frame, on the worst worlds we could build for it: one explorer",
            "update with every layer on, `check`, and coverage of every key position.", "",
            row("World", "explorer update", "check", "coverage"), row("---", "---", "---", "---")]
    for name in figures:
        if not name.startswith("explorerUpdate/"):
            continue
        world = name.split("/", 1)[1]
        update = milliseconds(figures, name)
        check = milliseconds(figures, "meshCheck/" + world)
        cover = milliseconds(figures, "coverage/%s/iterations:1" % world)
        out.append(row(world, "%.2f ms" % update if update is not None else "",
                       "%.3f ms" % check if check is not None else "",
                       "%.1f ms" % cover if cover is not None else ""))
    starts = load("world_bench.json") or {}
    if starts:
        out += ["", "## Starting a check", "",
                "`trimaze-tool check` from its start to its exit, against a C program that only reads the",
                "same file, the two started in turn, in one run per world:", "",
                row("World", "check / C program"), row("---", "---")]
        for world, got in starts.items():
            ratio = got.get("check_start_x_c")
            out.append(row(world, "%.2f" % ratio if ratio is not None else "not measured"))
    out += ["", "## Timing a world yourself", "",
            "`trimaze-tool bench` times the sweep alone and whole frames of any world, with a `memset`",
            "of the canvas in the same run:", "",
            "    $ trimaze-tool bench worlds/demo/world.txt --frames 200",
            "    200 frames, eye at (15, 55), in triangle 80",
            "    sweep alone:  median ...",
            "    whole frame:  median ...",
            "    memset:       median ...",
            "    check start:  median ...",
            "",
            "`make latency` runs trimaze on a private Xvfb and measures, against a bare SDL window",
            "started the same way, start to first frame, key to frame, memory and idle CPU, with",
            "key to frame also against a window that only presents the rectangles trimaze sends for",
            "the same steps, and whether the window shares its pixels with the display; and the",
            "start of `trimaze-tool check` against a C program that reads the same file. `make",
            "web-latency` measures the page's key to drawn frame in headless Chromium against a bare",
            "page that draws two pixels a key, and its first frame; `make web-profile` builds the page",
            "with its function names kept and gives its own work per key, from Chromium's profiler,",
            "against the same bare page's, and where that time goes.", ""]
    return "\n".join(out)


with open(doc_path, "w") as f:
    f.write(document())

with open(readme_path) as f:
    readme = f.read()
paragraph = textwrap.fill(
    "%s The machine: %s. Every figure is a ratio measured in one run; [docs/performance.md](docs/performance.md)"
    " has them all and how to measure them yourself (`make bench`, `make latency`, `trimaze-tool bench`)."
    % (headline(), machine()), 78, break_on_hyphens=False)
section = "## Performance\n\n<!-- Made by make performance from one make bench run. -->\n\n" + paragraph + "\n"
readme, found = re.subn(r"## Performance\n.*?(?=\n## )", lambda _: section, readme, flags=re.S)
if not found:
    sys.exit("performance: the README has no Performance section")
with open(readme_path, "w") as f:
    f.write(readme)
print("performance: wrote %s and the README's section" % doc_path)
