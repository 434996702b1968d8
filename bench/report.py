#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Turns quib_bench's JSON output into a Markdown table and a log-log plot.

Usage: bench/report.py RESULTS.json [--plot OUT.png]

Rows come from the median aggregate of each benchmark when the run had
repetitions, else from the single run. Names are group/implementation/size.
For every peer the table gives the library's speed relative to it: the peer's
time divided by the library's, so above 1 means the library is faster.
The plot needs gnuplot.
"""
import argparse
import collections
import json
import os
import subprocess
import sys
import tempfile

LIBRARY = "QuibStringLib"

# Groups drawn in the plot, with their titles.
PLOTTED = [
    ("index_english", "IndexStringBInStringA, 5-byte pattern, English text"),
    ("index_adversarial", "IndexStringBInStringA, a...ab in a run of a"),
    ("count_english", "CountStringBInStringA, 'the ' in English text"),
    ("remove_all_spaces", "RemoveAllStringBFromStringA, every space"),
    ("remove_all_the", "RemoveAllStringBFromStringA, every 'the '"),
    ("length", "StringLenght"),
]


def load(path):
    with open(path) as f:
        data = json.load(f)
    results = collections.defaultdict(lambda: collections.defaultdict(dict))  # group -> impl -> size -> s
    medians = {b["run_name"] for b in data["benchmarks"] if b.get("aggregate_name") == "median"}
    for bench in data["benchmarks"]:
        run = bench.get("run_name", bench["name"])
        if bench.get("run_type") == "aggregate":
            if bench.get("aggregate_name") != "median":
                continue
        elif run in medians:
            continue
        parts = run.split("/")
        group, impl, size = parts[0], parts[1], int(parts[2])
        scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[bench.get("time_unit", "ns")]
        results[group][impl][size] = bench["real_time"] * scale
    return data.get("context", {}), results


def human_time(seconds):
    for unit, scale in (("s", 1.0), ("ms", 1e-3), ("µs", 1e-6)):
        if seconds >= scale:
            return f"{seconds / scale:.3g} {unit}"
    return f"{seconds / 1e-9:.3g} ns"


def human_size(size):
    if size >= 1 << 20:
        return f"{size >> 20} MiB"
    if size >= 1 << 10:
        return f"{size >> 10} KiB"
    return f"{size} B"


def table(results):
    lines = []
    for group in sorted(results):
        impls = results[group]
        if LIBRARY not in impls:
            continue
        peers = sorted(i for i in impls if i != LIBRARY)
        lines.append(f"### {group}\n")
        header = ["size", LIBRARY] + [f"{p} (speed ×)" for p in peers]
        lines.append("| " + " | ".join(header) + " |")
        lines.append("|" + "---|" * len(header))
        for size in sorted(impls[LIBRARY]):
            own = impls[LIBRARY][size]
            row = [human_size(size), human_time(own)]
            for peer in peers:
                theirs = impls[peer].get(size)
                row.append("—" if theirs is None else f"{human_time(theirs)} ({theirs / own:.3g}×)")
            lines.append("| " + " | ".join(row) + " |")
        lines.append("")
    return "\n".join(lines)


def plot(results, out):
    with tempfile.TemporaryDirectory() as tmp:
        script = [
            "set terminal pngcairo size 1400,1500 font 'sans,10'",
            f"set output '{os.path.abspath(out)}'",
            "set multiplot layout 3,2 title 'Time per call against text size (log-log)'",
            "set termoption noenhanced",
            "set logscale xy",
            "set format y '%.0e'",
            "set xtics ('64 B' 64, '4 KiB' 4096, '64 KiB' 65536, '1 MiB' 1048576)",
            "set xlabel 'text size (bytes)'",
            "set ylabel 'time per call (s)'",
            "set key top left",
            "set grid",
        ]
        for group, title in PLOTTED:
            if group not in results:
                continue
            plots = []
            for impl in sorted(results[group], key=lambda i: (i != LIBRARY, i)):
                path = os.path.join(tmp, f"{group}-{impl}.dat")
                with open(path, "w") as f:
                    for size, seconds in sorted(results[group][impl].items()):
                        f.write(f"{size} {seconds}\n")
                width = 3 if impl == LIBRARY else 1.5
                plots.append(f"'{path}' using 1:2 with linespoints lw {width} title '{impl}'")
            script.append(f"set title \"{title}\"")
            script.append("plot " + ", ".join(plots))
        script.append("unset multiplot")
        subprocess.run(["gnuplot"], input="\n".join(script), text=True, check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("results")
    parser.add_argument("--plot")
    args = parser.parse_args()
    context, results = load(args.results)
    print(f"Machine: {context.get('num_cpus', '?')} CPUs at {context.get('mhz_per_cpu', '?')} MHz; "
          f"date {context.get('date', '?')}.\n")
    print(table(results))
    if args.plot:
        plot(results, args.plot)
    return 0


if __name__ == "__main__":
    sys.exit(main())
