#!/usr/bin/env python3
"""Runs Dravon (and an earlier Dravon beside it) on the validation models at mesh levels 4, 8 and
12 and prints, per model and level, the cells of pass 12, the seconds of the run on one thread
(the median of --repeat runs of each build, alternating), the worst vertex error against the
finite-element reference of the tests and the error of the lowest temperature of each inside
surface (the rooms: ambiances 1 and 4 of the validation models), as bench/dravon_surface_errors
measures them.

Usage:
  surface_bench.py DRAVON --tool build/bench/bench/dravon_surface_errors [--baseline OLD]
                   [--levels 4 8 12] [--repeat 3] [--only MODEL...] [--out DIR]
"""

import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import gen_models  # noqa: E402

# The models and the finite-element reference's coarser grid (largest, smallest, growth), as the
# validation tests (tests/validation/AgainstReferenceTest.cpp) take them.
MODELS = [
    ("slab_bridge", (0.012, 0.00005, 1.4)),
    ("interface", (0.006, 0.00005, 1.4)),
    ("corner_one", (0.03, 0.003, 1.4)),
    ("pin", (0.012, 0.00002, 2.0)),
    ("pin_wall", (0.012, 0.0012, 1.4)),
    ("corner_three", (0.04, 0.0004, 2.0)),
    ("plate_wall", (0.012, 0.00005, 1.4)),
]
INSIDE = ("1", "4")


def run_once(dravon, folder):
    message = os.path.join(os.path.dirname(os.path.abspath(dravon)), "message.err")
    if os.path.exists(message):
        shutil.copy(message, folder)
    env = dict(os.environ, DRAVON_THREADS="1")
    start = time.monotonic()
    out = subprocess.run([os.path.abspath(dravon), "9", "0", "sample1", "sample1"], cwd=folder, env=env,
                         stdin=subprocess.DEVNULL, capture_output=True, text=True, encoding="latin-1")
    seconds = time.monotonic() - start
    cells = re.search(r"\((\d+) mailles\)", out.stdout)
    return seconds, int(cells.group(1)) if cells else -1


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("dravon")
    parser.add_argument("--tool", required=True)
    parser.add_argument("--baseline")
    parser.add_argument("--levels", type=int, nargs="*", default=[4, 8, 12])
    parser.add_argument("--repeat", type=int, default=3)
    parser.add_argument("--only", nargs="*")
    parser.add_argument("--out", default=os.path.join(HERE, "..", "build", "bench-runs", "surface"))
    args = parser.parse_args(argv)
    builds = [("after", args.dravon)] + ([("before", args.baseline)] if args.baseline else [])

    print("| model | level | cells before / after | s before / after | worst vertex, K, before / after "
          "| lowest inside, K, before / after |")
    print("|---|---:|---|---|---|---|")
    for name, sizing in MODELS:
        if args.only and name not in args.only:
            continue
        model = os.path.join(args.out, name, "model")
        gen_models.write(model, gen_models.MODELS[name](), 2, validation=name in gen_models.VALIDATION_MODELS)
        rows = {}
        folders = []
        for level in args.levels:
            for label, dravon in builds:
                folder = os.path.join(args.out, name, "%s_L%d" % (label, level))
                os.makedirs(folder, exist_ok=True)
                gen_models.write(os.path.join(folder, "sample1"), gen_models.MODELS[name](), level,
                                 validation=name in gen_models.VALIDATION_MODELS)
                folders.append((level, label, folder))
            times = {label: [] for label, _ in builds}
            cells = {}
            for _ in range(args.repeat):
                for label, dravon in builds:
                    folder = os.path.join(args.out, name, "%s_L%d" % (label, level))
                    seconds, count = run_once(dravon, folder)
                    times[label].append(seconds)
                    cells[label] = count
            for label, _ in builds:
                rows[(level, label)] = {"cells": cells[label], "s": statistics.median(times[label])}
        tool = [args.tool, model] + ["%g" % v for v in sizing] + [os.path.join(f, "sample1") for _, _, f in folders]
        out = subprocess.run(tool, capture_output=True, text=True, check=True).stdout
        for line in out.splitlines():
            fields = line.split()
            values = dict(zip(fields[0::2], fields[1::2]))
            for level, label, folder in folders:
                if values.get("run") == os.path.join(folder, "sample1"):
                    rows[(level, label)].update(values)
        for level in args.levels:
            after = rows[(level, "after")]
            before = rows.get((level, "before"), {})

            def pair(key, fmt):
                b = before.get(key)
                a = after.get(key)
                text_b = fmt(b) if b is not None else "-"
                return "%s / %s" % (text_b, fmt(a) if a is not None else "-")

            lowest = []
            for i in INSIDE:
                key = "lowest-" + i
                if key in after:
                    lowest.append("%s: %s" % (i, pair(key, lambda v: "%+.3f" % float(v))))
            print("| %s | %d | %s | %s | %s | %s |" % (
                name, level, pair("cells", lambda v: "{:,}".format(v)), pair("s", lambda v: "%.2f" % v),
                pair("worst", lambda v: "%.3f" % float(v)), "; ".join(lowest)))
        sys.stdout.flush()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
