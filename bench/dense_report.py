#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Table from runs of quib_dense_bench (JSON): for each job, text, pattern
and size, the run-time path's time divided by the portable path's and by a
strstr loop's (counting) or a strstr compaction loop's (removing; marked
"other job" where its result differs, since it does not look for the
occurrences that form across a removal).

Usage: dense_report.py LABEL=results.json [LABEL=results.json ...]"""
import gzip
import json
import sys


def load(path):
    with (gzip.open(path, "rt") if path.endswith(".gz") else open(path)) as f:
        data = json.load(f)
    return {b.get("run_name", b["name"]): (b["real_time"], b.get("other_job", 0))
            for b in data["benchmarks"]
            if b.get("run_type") != "aggregate" or b.get("aggregate_name") == "median"}


def main():
    labels = []
    runs = []
    for arg in sys.argv[1:]:
        label, path = arg.split("=", 1)
        labels.append(label)
        runs.append(load(path))
    print("| job | text | pattern | MiB | " +
          " | ".join("%s: / portable, / strstr loop" % l for l in labels) + " |")
    # Runs made before the compaction loop was measured have no such rows.
    print("|---|---|---|---|" + "---|" * len(labels))
    for name in sorted(runs[0]):
        parts = name.split("/")
        if parts[2] != "QuibStringLib":
            continue
        # dense/JOB/IMPLEMENTATION/TEXT/PATTERN[/MIB]: the short-text rows
        # (count_short) have no size in MiB.
        job, text, pattern = parts[1], parts[3], parts[4]
        mib = parts[5] if len(parts) > 5 else "—"
        rest = "/".join(parts[3:])
        cells = []
        for times in runs:
            lib = times[name][0]
            portable = lib / times["dense/%s/portable/%s" % (job, rest)][0]
            peer = "strstr_compact" if job.startswith("remove") else "strstr_loop"
            loop, other = times.get("dense/%s/%s/%s" % (job, peer, rest), (None, 0))
            counting = job.startswith("count")
            miss = portable > 1.0 or (loop and not other and lib / loop > (1.2 if counting else 1.0))
            cells.append("%.2f, %s%s%s" % (portable, "%.2f" % (lib / loop) if loop else "—",
                                           " (other job)" if other else "", " ✗" if miss else ""))
        print("| %s | %s | `%s` | %s | %s |" % (job, text, pattern, mib, " | ".join(cells)))


if __name__ == "__main__":
    main()
