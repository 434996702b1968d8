#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Turns quib_bench's JSON output, one file per compiler, into Markdown tables
and a plot.

Usage: bench/report.py NAME=RESULTS.json [NAME=RESULTS.json ...] [--plot OUT.png]

Each row is the median of a benchmark's repetitions. Names are
group/implementation/size. The ratio is the library's time divided by the
best peer's in the same group and size: below 1 the library is faster.
The plot needs gnuplot.
"""
import argparse
import collections
import gzip
import json
import os
import subprocess
import sys
import tempfile

LIBRARY = "QuibStringLib"
SIZES = [16, 64, 4096, 1 << 20]

# The function each group measures, in the header's order.
GROUPS = [
    ("length", "StringLenght"),
    ("compare", "StringCompare, equal texts"),
    ("cut", "CutString"),
    ("copy", "CopyString"),
    ("occurs_2", "StringBInStringA, 2-byte pattern"),
    ("occurs_5", "StringBInStringA, 5-byte pattern"),
    ("occurs_32", "StringBInStringA, 32-byte pattern"),
    ("index_2", "IndexStringBInStringA, 2-byte pattern"),
    ("index_5", "IndexStringBInStringA, 5-byte pattern"),
    ("index_32", "IndexStringBInStringA, 32-byte pattern"),
    ("count_the", "CountStringBInStringA, 'the '"),
    ("remove_first_2", "RemoveStringBFromStringA, 2-byte pattern"),
    ("remove_first_5", "RemoveStringBFromStringA, 5-byte pattern"),
    ("remove_first_32", "RemoveStringBFromStringA, 32-byte pattern"),
    ("remove_all_the", "RemoveAllStringBFromStringA, 'the '"),
    ("remove_all_space", "RemoveAllStringBFromStringA, ' '"),
    ("char_in", "CharInString, byte at the end"),
    ("char_index", "IndexCharInString, byte at the end"),
    ("char_index_absent", "IndexCharInString, absent byte"),
    ("count_rare", "CountCharInString, rare byte"),
    ("count_frequent", "CountCharInString, every space"),
    ("link", "LinkingString"),
    ("reverse", "ReverseString"),
]
WORST_FUNCTIONS = ["occurs", "index", "count", "remove_first", "remove_all"]
WORST_FAMILIES = ["start", "middle", "end", "periodic", "periodic_miss"]
SEARCHES_AGAINST_STRSTR = {"occurs_2", "occurs_5", "occurs_32", "index_2", "index_5",
                           "index_32", "remove_first_2", "remove_first_5", "remove_first_32"}


def load(path):
    with (gzip.open(path, "rt") if path.endswith(".gz") else open(path)) as f:
        data = json.load(f)
    times = collections.defaultdict(dict)  # (group, impl) -> size -> seconds
    medians = {b["run_name"] for b in data["benchmarks"] if b.get("aggregate_name") == "median"}
    for bench in data["benchmarks"]:
        if bench.get("run_type") == "aggregate":
            if bench.get("aggregate_name") != "median":
                continue
        elif bench["run_name"] in medians:
            continue
        group, impl, size = bench["run_name"].split("/")
        scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[bench.get("time_unit", "ns")]
        times[(group, impl)][int(size)] = bench["real_time"] * scale
    return data.get("context", {}), times


def best_peer(times, group, size):
    peers = [(t[size], impl) for (g, impl), t in times.items()
             if g == group and impl != LIBRARY and size in t]
    return min(peers) if peers else None


def target(group, size):
    if group in SEARCHES_AGAINST_STRSTR and size == 1 << 20:
        return 1.0
    if group in ("count_the", "remove_all_the") and size >= 4096:
        return 1.0
    return 1.2 if size >= 4096 else 1.5


def human_size(size):
    return f"{size >> 20} MiB" if size >= 1 << 20 else f"{size >> 10} KiB" if size >= 1 << 10 else f"{size} B"


def ratio_table(runs):
    names = list(runs)
    header = ["function"] + [f"{n} {human_size(s)}" for n in names for s in SIZES] + ["best peer"]
    lines = ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    misses = []
    for group, title in GROUPS:
        row = [title]
        peers = set()
        for name in names:
            times = runs[name]
            own = times.get((group, LIBRARY), {})
            for size in SIZES:
                peer = best_peer(times, group, size)
                if size not in own or peer is None:
                    row.append("—")
                    continue
                ratio = own[size] / peer[0]
                peers.add(peer[1])
                mark = ""
                if ratio > target(group, size):
                    mark = " ✗"
                    misses.append((name, title, human_size(size), ratio, target(group, size), peer[1]))
                row.append(f"{ratio:.2f}{mark}")
        row.append(", ".join(sorted(peers)))
        lines.append("| " + " | ".join(row) + " |")
    return "\n".join(lines), misses


def worst_table(runs):
    names = list(runs)
    header = ["function", "family"] + [f"{n}: 16 B pattern" for n in names] + \
             [f"{n}: 4096 / 16" for n in names]
    lines = ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    misses = []
    for function in WORST_FUNCTIONS:
        for family in WORST_FAMILIES:
            cells_time, cells_ratio = [], []
            for name in names:
                times = runs[name]
                short = times.get((f"worst_{function}.{family}.16", LIBRARY), {}).get(1 << 20)
                long = times.get((f"worst_{function}.{family}.4096", LIBRARY), {}).get(1 << 20)
                if short is None or long is None:
                    cells_time.append("—")
                    cells_ratio.append("—")
                    continue
                cells_time.append(f"{short * 1e6:.0f} µs")
                mark = " ✗" if long / short > 4 else ""
                if mark:
                    misses.append((name, function, family, long / short))
                cells_ratio.append(f"{long / short:.2f}{mark}")
            if all(c == "—" for c in cells_time):
                continue
            lines.append("| " + " | ".join([function, family] + cells_time + cells_ratio) + " |")
    return "\n".join(lines), misses


def leads(runs):
    pairs = [("count_frequent", "strlen_count", "CountCharInString (every space) against std::count"),
             ("reverse", "strlen_reverse", "ReverseString against std::reverse"),
             ("remove_all_the", "strstr_compact", "RemoveAllStringBFromStringA ('the ') against a strstr find-and-compact loop"),
             ("remove_all_space", "erase_remove", "RemoveAllStringBFromStringA (' ') against erase-remove")]
    names = list(runs)
    header = ["lead"] + [f"{n} {human_size(s)}" for n in names for s in (4096, 1 << 20)]
    lines = ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    for group, peer, title in pairs:
        row = [title]
        for name in names:
            times = runs[name]
            for size in (4096, 1 << 20):
                own = times.get((group, LIBRARY), {}).get(size)
                theirs = times.get((group, peer), {}).get(size)
                if own is None or theirs is None:
                    row.append("—")
                elif theirs >= own:
                    row.append(f"{theirs / own:.1f}× faster")
                else:
                    row.append(f"{own / theirs:.1f}× slower")
        lines.append("| " + " | ".join(row) + " |")
    return "\n".join(lines)


def plot(runs, out):
    with tempfile.TemporaryDirectory() as tmp:
        script = [
            "set terminal pngcairo size 1500,700 font 'sans,10'",
            f"set output '{os.path.abspath(out)}'",
            f"set multiplot layout 1,{len(runs)} title "
            "'Library time / best peer time, by text size (below 1: the library is faster)'",
            "set termoption noenhanced", "set logscale xy", "set grid",
            "set xtics ('16 B' 16, '64 B' 64, '4 KiB' 4096, '1 MiB' 1048576)",
            "set xrange [12:1400000]", "set yrange [0.02:4]", "set key outside right font ',8'",
            "set ylabel 'ratio'",
        ]
        for name, times in runs.items():
            plots = []
            for group, title in GROUPS:
                path = os.path.join(tmp, f"{name}-{group}.dat")
                with open(path, "w") as f:
                    own = times.get((group, LIBRARY), {})
                    for size in SIZES:
                        peer = best_peer(times, group, size)
                        if size in own and peer is not None:
                            f.write(f"{size} {own[size] / peer[0]}\n")
                plots.append(f"'{path}' using 1:2 with linespoints title '{group}'")
            plots.append("1 with lines lw 2 lc 'black' notitle")
            script.append(f"set title '{name}'")
            script.append("plot " + ", ".join(plots))
        script.append("unset multiplot")
        subprocess.run(["gnuplot"], input="\n".join(script), text=True, check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("results", nargs="+", help="NAME=RESULTS.json")
    parser.add_argument("--plot")
    args = parser.parse_args()
    runs = {}
    for item in args.results:
        name, path = item.split("=", 1)
        context, runs[name] = load(path)
        print(f"{name}: {context.get('num_cpus', '?')} CPUs at {context.get('mhz_per_cpu', '?')} MHz, "
              f"{context.get('date', '?')}, library build {context.get('library_build_type', '?')}.\n")
    table, misses = ratio_table(runs)
    print("### Library time / best peer time\n")
    print(table)
    print()
    print("### Worst cases at 1 MiB: time with a 16-byte pattern, and 4096-byte / 16-byte\n")
    worst, worst_misses = worst_table(runs)
    print(worst)
    print()
    print("### Against other standard ways\n")
    print(leads(runs))
    print()
    print("### Targets missed\n")
    if not misses and not worst_misses:
        print("None.")
    for name, title, size, ratio, goal, peer in misses:
        print(f"- {name}, {title}, {size}: {ratio:.2f} against {peer} (target {goal})")
    for name, function, family, ratio in worst_misses:
        print(f"- {name}, worst case {function}/{family}: 4096-byte pattern {ratio:.2f}× the 16-byte one")
    if args.plot:
        plot(runs, args.plot)
    return 0


if __name__ == "__main__":
    sys.exit(main())
