#!/usr/bin/env python3
"""Runs Dravon on the benchmark series and reports where the time goes.

For every model of the series (gen_models.py series): blocks, cells and links of pass 12, the
sweeps and the steps of the converged solve (conjugate gradient) of each pass, the time of each
stage, nanoseconds per cell-sweep and the peak memory against its aim (twice the bytes of the cell
records plus the bytes of the network's entries), from the solver's stage record
(DRAVON_STAGE_TIMES). The sweeps are also timed on one thread to give the parallel speed-up.
Writes a CSV and prints a Markdown table.

With --baseline OLD (a Dravon built by scripts/build-baseline.sh) every model runs on both, one
after the other, and a second table sets them side by side: total time, the heat balance of the
averages (|S1 + S2 + S3| / max |S|: every face towards an ambiance belongs to one of the outputs
1 to 3), and with --gap TOOL (bench/dravon_gap) the gap of the field to the exact solution of the
network the run writes (a run in mode 4; its matrix files hold at most 999,999 entries, so the
largest meshes have no gap).

Usage: run_series.py DRAVON [--out DIR] [--csv FILE] [--only NAME ...] [--threads N]
                     [--wall-levels L ...] [--example-levels L ...] [--grids N ...]
                     [--baseline OLD] [--gap TOOL] [--no-speedup]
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

STAGES = ["contacts", "sizing", "cells", "assembly", "links", "sweeps", "network", "setup", "gradient", "output"]
EXAMPLES = os.path.join(HERE, "..", "examples")


def run(dravon, folder, threads, mode=9):
    env = dict(os.environ)
    env["DRAVON_STAGE_TIMES"] = "1"
    if threads:
        env["DRAVON_THREADS"] = str(threads)
    messages = os.path.join(os.path.dirname(os.path.abspath(dravon)), "message.err")
    if os.path.exists(messages):
        shutil.copy(messages, folder)
    start = time.monotonic()
    done = subprocess.run([dravon, str(mode), "0", "sample1", "sample1"], cwd=folder, env=env,
                          stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                          text=True, check=False)
    wall = time.monotonic() - start
    record = {"wall": wall, "stage": {}, "sweeps": {}, "steps": {}, "code": done.returncode}
    if done.returncode != 0:
        return record
    for line in done.stderr.splitlines():
        parts = line.split()
        if len(parts) == 3 and parts[0] == "stage":
            record["stage"][parts[1]] = float(parts[2])
        elif len(parts) == 3 and parts[0] == "sweeps":
            record["sweeps"][int(parts[1])] = int(parts[2])
        elif len(parts) == 3 and parts[0] == "gradient-steps":
            record["steps"][int(parts[1])] = int(parts[2])
        elif len(parts) == 2 and parts[0] != "stage-times":
            record[parts[0]] = float(parts[1])
    if not record["stage"]:
        raise RuntimeError("%s: no stage record (is DRAVON_STAGE_TIMES supported?)" % folder)
    record["balance"] = balance(folder)
    return record


def vector(path):
    """The values of a vector matrix file, in line order."""
    with open(path) as f:
        lines = f.read().splitlines()
    return [float(line[12:]) for line in lines[1:] if line.strip()]


def balance(folder):
    try:
        s = vector(os.path.join(folder, "sample1.mtS"))
    except OSError:
        return float("nan")
    flows = s[1:4]
    largest = max(abs(q) for q in flows)
    return abs(sum(flows)) / largest if largest > 0 else 0.0


def gap(dravon, tool, folder, threads):
    """The gap of a run in mode 4 to the exact solution of its network; None when it has none."""
    r = run(dravon, folder, threads, mode=4)
    if r["code"] != 0 or not tool:
        return None
    done = subprocess.run([tool, os.path.join(folder, "sample1")], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                          text=True, check=False)
    parts = done.stdout.split()
    return float(parts[parts.index("gap") + 1]) if "gap" in parts else None


def example(folder, level):
    """The shipped example at a mesh level."""
    os.makedirs(folder, exist_ok=True)
    shutil.copy(os.path.join(EXAMPLES, "sample1.don"), folder)
    with open(os.path.join(EXAMPLES, "sample1.par"), encoding="latin-1") as f:
        lines = f.read().split("\n")
    lines[10] = "%12d: niveau de maillage" % level
    with open(os.path.join(folder, "sample1.par"), "w", encoding="latin-1", newline="\n") as f:
        f.write("\n".join(lines))
    return os.path.join(folder, "sample1")


def models(out, wall_levels, example_levels, grids):
    made = gen_models.series(out, wall_levels, grids)
    for level in example_levels:
        made.append(("example_L%d" % level, example(os.path.join(out, "example_L%d" % level), level)))
    return made


def per_pass(record, key):
    return "/".join(str(record[key].get(p, 0)) for p in range(1, 13))


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("dravon")
    parser.add_argument("--out", default=os.path.join(HERE, "..", "build", "bench-runs"))
    parser.add_argument("--csv", default=os.path.join(HERE, "results.csv"))
    parser.add_argument("--only", nargs="*", help="model names of the series to run")
    parser.add_argument("--threads", type=int, default=0, help="threads of the main runs (0: the solver's default)")
    parser.add_argument("--wall-levels", type=int, nargs="*", default=list(range(9)))
    parser.add_argument("--example-levels", type=int, nargs="*", default=[])
    parser.add_argument("--grids", type=int, nargs="*", default=[5, 10, 20, 30])
    parser.add_argument("--baseline", help="an earlier Dravon to run beside it")
    parser.add_argument("--gap", help="bench/dravon_gap, for the gap of mode 4 runs to their network")
    parser.add_argument("--no-speedup", action="store_true", help="no second run on one thread")
    args = parser.parse_args(argv)

    dravon = os.path.abspath(args.dravon)
    baseline = os.path.abspath(args.baseline) if args.baseline else None
    tool = os.path.abspath(args.gap) if args.gap else None
    todo = models(args.out, args.wall_levels, args.example_levels, args.grids)
    if args.only:
        todo = [(n, b) for n, b in todo if n in args.only]
    cores = os.cpu_count()
    rows = []
    for name, base in todo:
        folder = os.path.dirname(base)
        # The earlier solver first, so that both meet the machine in the same state.
        old = run(baseline, folder, args.threads) if baseline else None
        r = run(dravon, folder, args.threads)
        if r["code"] != 0:
            raise RuntimeError("%s: Dravon ended with %d" % (folder, r["code"]))
        one = run(dravon, folder, 1) if not args.no_speedup else None
        cells = r.get("cells", 0)
        sweeps = [r["sweeps"].get(p, 0) for p in range(1, 13)]
        cell_sweeps = r.get("cell-sweeps", 0)
        grown = (r.get("peak-kib", 0) - r.get("baseline-kib", 0)) * 1024.0
        row = {
            "model": name,
            "blocks": int(r.get("blocks", 0)),
            "cells": int(cells),
            "links": int(r.get("links", 0)),
            "sweeps_per_pass": per_pass(r, "sweeps"),
            "sweeps_total": sum(sweeps),
            "steps_per_pass": per_pass(r, "steps"),
            "steps_total": sum(r["steps"].values()),
        }
        for s in STAGES:
            row["t_" + s] = r["stage"].get(s, 0.0)
        row["t_total"] = r["wall"]
        row["ns_per_cell_sweep"] = 1e9 * r["stage"].get("sweeps", 0.0) / cell_sweeps if cell_sweeps else 0.0
        row["t_sweeps_1thread"] = one["stage"].get("sweeps", 0.0) if one else 0.0
        row["speedup"] = row["t_sweeps_1thread"] / row["t_sweeps"] if one and row["t_sweeps"] > 0 else 0.0
        row["peak_mib"] = r.get("peak-kib", 0) / 1024.0
        row["bytes_per_cell"] = grown / cells if cells else 0.0
        row["entry_bytes"] = int(r.get("entry-bytes", 0))
        row["entries_per_cell"] = r.get("entries", 0) / cells if cells else 0.0
        row["network_bytes_per_cell"] = r.get("network-bytes", 0) / cells if cells else 0.0
        row["aim_bytes_per_cell"] = 2 * row["entry_bytes"] * row["entries_per_cell"] + row["network_bytes_per_cell"]
        row["balance"] = r["balance"]
        if old:
            row["base_code"] = old["code"]
            row["base_cells"] = int(old.get("cells", 0))
            row["base_total"] = old["wall"]
            row["base_balance"] = old.get("balance", float("nan"))
            old_grown = (old.get("peak-kib", 0) - old.get("baseline-kib", 0)) * 1024.0
            row["base_bytes_per_cell"] = old_grown / old["cells"] if old.get("cells") else 0.0
        if tool:
            row["gap"] = gap(dravon, tool, folder, args.threads)
            if baseline:
                row["base_gap"] = gap(baseline, tool, folder, args.threads)
        rows.append(row)
        print("%-12s %8d cells %8.2f s" % (name, cells, r["wall"]), file=sys.stderr)

    with open(args.csv, "w", newline="") as f:
        writer = csv.DictWriter(f, fieldnames=list(rows[0].keys()))
        writer.writeheader()
        writer.writerows(rows)

    print("Machine: %d cores. Times in seconds; sweeps on %s threads, speed-up against one thread."
          % (cores, args.threads or "all"))
    print()
    print("| model | blocks | cells | links | sweeps (pass 1..12) | gradient steps (pass 1..12) | contacts | sizing "
          "| cells | assembly | links | sweeps | network | setup | gradient | output | total | ns/cell-sweep "
          "| speed-up | peak MiB | B/cell | aim B/cell |")
    print("|---|---:|---:|---:|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
    for r in rows:
        print("| %s | %d | %d | %d | %s | %s | %.4f | %.4f | %.4f | %.4f | %.4f | %.3f | %.4f | %.3f | %.3f | %.4f "
              "| %.2f | %.2f | %.1f | %.1f | %.0f | %.0f |"
              % (r["model"], r["blocks"], r["cells"], r["links"], r["sweeps_per_pass"], r["steps_per_pass"],
                 r["t_contacts"], r["t_sizing"], r["t_cells"], r["t_assembly"], r["t_links"], r["t_sweeps"],
                 r["t_network"], r["t_setup"], r["t_gradient"], r["t_output"], r["t_total"], r["ns_per_cell_sweep"],
                 r["speedup"],
                 r["peak_mib"], r["bytes_per_cell"], r["aim_bytes_per_cell"]))
    if baseline:
        def number(v, fmt):
            return "-" if v is None or v != v else fmt % v
        print()
        print("| model | cells before | cells | time before | time | balance before | balance | gap before | gap "
              "| B/cell before | B/cell | aim B/cell |")
        print("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|")
        for r in rows:
            print("| %s | %d | %d | %.2f | %.2f | %s | %s | %s | %s | %.0f | %.0f | %.0f |"
                  % (r["model"], r["base_cells"], r["cells"], r["base_total"], r["t_total"],
                     number(r["base_balance"], "%.1e"), number(r["balance"], "%.1e"),
                     number(r.get("base_gap"), "%.1e"), number(r.get("gap"), "%.1e"),
                     r["base_bytes_per_cell"], r["bytes_per_cell"], r["aim_bytes_per_cell"]))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
