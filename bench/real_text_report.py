#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Tables from runs of quib_real_text_bench (JSON): for each text, job, size
and needle-length class (short texts from real programs, words,
identifiers and paths, as the size "short"), the geometric mean over the needles of the
library's time divided by the C library's way, and the worst needle (✗
where the mean passes 0.7 or the worst 1.5); and the near misses against
strlen of the same text (✗ past 3 for a byte the text lacks, 4 for its
commonest bytes); and the removal of all in slices of 16 to 2048 bytes by
needle length (✗ past a mean of 1.0 or a worst needle of 1.2). Removal
rows whose needles
overlap or form across a removal (counter other_job) are left out: there
the compaction loop does another job than the library.

Usage: real_text_report.py LABEL=results.json [LABEL=results.json ...]"""
import gzip
import json
import math
import sys
from collections import defaultdict

CLASSES = [("2-4", range(2, 5)), ("5-12", range(5, 13)), ("16-64", range(16, 65))]
JOBS = ["near_miss", "near_miss_common", "first", "count", "remove_first", "remove_all"]
STRLEN_TARGET = {"near_miss": 3, "near_miss_common": 4}
SIZES = ("4KiB", "whole", "short")
SLICES = ("16B", "32B", "64B", "127B", "128B", "256B", "511B", "512B", "1024B", "2048B")


OTHER_JOB = set()  # remove_all rows whose compaction loop does another job


def load(path):
    """The median (or single) time of each benchmark of a run; the file may be
    gzip-compressed (as bench/compact_results.py leaves it)."""
    with (gzip.open(path, "rt") if path.endswith(".gz") else open(path)) as f:
        data = json.load(f)
    times = {}
    for b in data["benchmarks"]:
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        name = b.get("run_name", b["name"])
        times[name] = b["real_time"]
        if b.get("other_job"):
            OTHER_JOB.add(name)
    return times


def report(label, times):
    ratios = defaultdict(list)  # (text, job, size, class) -> [(ratio, needle)]
    by_length = defaultdict(list)  # (text, slice, length) -> ratios, the sized slices
    versus_strlen = defaultdict(list)
    peers_of = defaultdict(list)  # the name with the implementation left out -> peer times
    for name, t in times.items():
        parts = name.split("/")
        if len(parts) == 7 and parts[3] != "QuibStringLib":
            peers_of["/".join(parts[:3] + parts[4:])].append(t)
    for name, t in times.items():
        parts = name.split("/")
        if len(parts) != 7 or parts[3] != "QuibStringLib":
            continue
        # Occurrences that overlap or form across a removal: the library and
        # the compaction loop remove different occurrences; left out.
        if name in OTHER_JOB:
            continue
        _, text, job, _, size, length, needle = parts
        peers = peers_of["/".join(parts[:3] + parts[4:])]
        if not peers:
            continue
        if size in SLICES:
            by_length[(text, size, int(length))].append(t / min(peers))
            continue
        cls = next(c for c, r in CLASSES if int(length) in r)
        ratios[(text, job, size, cls)].append((t / min(peers), "%s#%s" % (length, needle)))
        if job in STRLEN_TARGET:
            versus_strlen[(text, job, size)].append(
                t / times["real/%s/strlen/strlen/%s" % (text, size)])
    print("### %s\n" % label)
    print("| text | job | size | " + " | ".join("needles %s: mean / worst" % c for c, _ in CLASSES) + " |")
    print("|---|---|---|" + "---|" * len(CLASSES))
    present = {(text, job, size) for text, job, size, _ in ratios}
    for text in ("prose", "code", "words", "identifiers", "paths"):
        for job in JOBS:
            for size in SIZES:
                if (text, job, size) not in present:
                    continue
                cells = []
                for c, _ in CLASSES:
                    rows = ratios.get((text, job, size, c))
                    if not rows:
                        cells.append("—")
                        continue
                    mean = math.exp(sum(math.log(r) for r, _ in rows) / len(rows))
                    worst = max(rows)
                    flag = " ✗" if mean > 0.7 or worst[0] > 1.5 else ""
                    cells.append("%.2f / %.2f%s" % (mean, worst[0], flag))
                print("| %s | %s | %s | %s |" % (text, job, size, " | ".join(cells)))
    print()
    print("| text | job | size | near miss / strlen (geometric mean) |")
    print("|---|---|---|---|")
    for (text, job, size), rows in sorted(versus_strlen.items()):
        mean = math.exp(sum(math.log(r) for r in rows) / len(rows))
        print("| %s | %s | %s | %.2f%s |" % (text, job, size, mean,
                                           " ✗" if mean > STRLEN_TARGET[job] else ""))
    print()
    if not by_length:
        return
    lengths = sorted({length for _, _, length in by_length})
    print("| text | remove_all in | " + " | ".join("%d B" % n for n in lengths) + " |")
    print("|---|---|" + "---|" * len(lengths))
    for text in ("prose", "code"):
        for size in SLICES:
            cells = []
            for n in lengths:
                rows = by_length.get((text, size, n))
                if not rows:
                    cells.append("—")
                    continue
                mean = math.exp(sum(math.log(r) for r in rows) / len(rows))
                flag = " ✗" if mean > 1.0 or max(rows) > 1.2 else ""
                cells.append("%.2f / %.2f%s" % (mean, max(rows), flag))
            if any(c != "—" for c in cells):
                print("| %s | %s | %s |" % (text, size, " | ".join(cells)))
    print()


def main():
    for arg in sys.argv[1:]:
        label, path = arg.split("=", 1)
        report(label, load(path))


if __name__ == "__main__":
    main()
