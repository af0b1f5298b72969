#!/usr/bin/env python3
"""Runs Dravon on the benchmark series and reports where the time goes.

For every model of the series (gen_models.py series): blocks, cells and links of pass 12, the
sweeps of each pass, the time of each stage, nanoseconds per cell-sweep and the peak memory,
from the solver's stage record (DRAVON_STAGE_TIMES). The sweeps are also timed on one thread to
give the parallel speed-up. Writes a CSV and prints a Markdown table.

Usage: run_series.py DRAVON [--out DIR] [--csv FILE] [--only NAME ...] [--threads N]
"""

import argparse
import csv
import os
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import gen_models  # noqa: E402

STAGES = ["contacts", "sizing", "cells", "assembly", "links", "sweeps", "output"]


def run(dravon, folder, threads):
    env = dict(os.environ)
    env["DRAVON_STAGE_TIMES"] = "1"
    if threads:
        env["DRAVON_THREADS"] = str(threads)
    messages = os.path.join(os.path.dirname(os.path.abspath(dravon)), "message.err")
    if os.path.exists(messages):
        shutil.copy(messages, folder)
    start = time.monotonic()
    done = subprocess.run([dravon, "9", "0", "sample1", "sample1"], cwd=folder, env=env,
                          stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                          text=True, check=False)
    wall = time.monotonic() - start
    if done.returncode != 0:
        raise RuntimeError("%s: Dravon ended with %d\n%s" % (folder, done.returncode, done.stderr))
    record = {"wall": wall, "stage": {}, "sweeps": {}}
    for line in done.stderr.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[0] == "stage":
            record["stage"][parts[1]] = float(parts[2])
        elif len(parts) == 3 and parts[0] == "sweeps":
            record["sweeps"][int(parts[1])] = int(parts[2])
        elif len(parts) == 2 and parts[0] != "stage-times":
            record[parts[0]] = float(parts[1])
    if not record["stage"]:
        raise RuntimeError("%s: no stage record (is DRAVON_STAGE_TIMES supported?)" % folder)
    return record


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("dravon")
    parser.add_argument("--out", default=os.path.join(HERE, "..", "build", "bench-runs"))
    parser.add_argument("--csv", default=os.path.join(HERE, "results.csv"))
    parser.add_argument("--only", nargs="*", help="model names of the series to run")
    parser.add_argument("--threads", type=int, default=0, help="threads of the main runs (0: the solver's default)")
    args = parser.parse_args(argv)

    dravon = os.path.abspath(args.dravon)
    models = gen_models.series(args.out)
    if args.only:
        models = [(n, b) for n, b in models if n in args.only]
    cores = os.cpu_count()
    rows = []
    for name, base in models:
        folder = os.path.dirname(base)
        r = run(dravon, folder, args.threads)
        one = run(dravon, folder, 1)
        cells = r.get("cells", 0)
        sweeps = [r["sweeps"].get(p, 0) for p in range(1, 13)]
        cell_sweeps = r.get("cell-sweeps", 0)
        grown = (r.get("peak-kib", 0) - r.get("baseline-kib", 0)) * 1024.0
        row = {
            "model": name,
            "blocks": int(r.get("blocks", 0)),
            "cells": int(cells),
            "links": int(r.get("links", 0)),
            "sweeps_per_pass": "/".join(str(s) for s in sweeps),
            "sweeps_total": sum(sweeps),
        }
        for s in STAGES:
            row["t_" + s] = r["stage"].get(s, 0.0)
        row["t_total"] = r["wall"]
        row["ns_per_cell_sweep"] = 1e9 * r["stage"].get("sweeps", 0.0) / cell_sweeps if cell_sweeps else 0.0
        row["t_sweeps_1thread"] = one["stage"].get("sweeps", 0.0)
        row["speedup"] = row["t_sweeps_1thread"] / row["t_sweeps"] if row["t_sweeps"] > 0 else 0.0
        row["peak_mib"] = r.get("peak-kib", 0) / 1024.0
        row["bytes_per_cell"] = grown / cells if cells else 0.0
        row["entry_bytes"] = int(r.get("entry-bytes", 0))
        row["entries_per_cell"] = r.get("entries", 0) / cells if cells else 0.0
        rows.append(row)
        print("%-10s %8d cells %8.2f s" % (name, cells, r["wall"]), file=sys.stderr)

    with open(args.csv, "w", newline="") as f:
        writer = csv.DictWriter(f, fieldnames=list(rows[0].keys()))
        writer.writeheader()
        writer.writerows(rows)

    print("Machine: %d cores. Times in seconds; sweeps on %s threads, speed-up against one thread."
          % (cores, args.threads or "all"))
    print()
    print("| model | blocks | cells | links | sweeps (pass 1..12) | contacts | sizing | cells | assembly | links "
          "| sweeps | output | total | ns/cell-sweep | speed-up | peak MiB | B/cell |")
    print("|---|---:|---:|---:|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
    for r in rows:
        print("| %s | %d | %d | %d | %s | %.4f | %.4f | %.4f | %.4f | %.4f | %.3f | %.4f | %.2f | %.2f | %.1f | %.1f | %.0f |"
              % (r["model"], r["blocks"], r["cells"], r["links"], r["sweeps_per_pass"], r["t_contacts"],
                 r["t_sizing"], r["t_cells"], r["t_assembly"], r["t_links"], r["t_sweeps"], r["t_output"],
                 r["t_total"], r["ns_per_cell_sweep"], r["speedup"], r["peak_mib"], r["bytes_per_cell"]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
