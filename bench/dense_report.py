#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Table from runs of quib_dense_bench (JSON): for each job, text, pattern
and size, the run-time path's time divided by the portable path's and, for
counting, by a strstr loop's.

Usage: dense_report.py LABEL=results.json [LABEL=results.json ...]"""
import json
import sys


def load(path):
    with open(path) as f:
        data = json.load(f)
    return {b.get("run_name", b["name"]): b["real_time"] for b in data["benchmarks"]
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
    print("|---|---|---|---|" + "---|" * len(labels))
    for name in sorted(runs[0]):
        parts = name.split("/")
        if parts[2] != "QuibStringLib":
            continue
        _, job, _, text, pattern, mib = parts
        cells = []
        for times in runs:
            lib = times[name]
            portable = lib / times["dense/%s/portable/%s/%s/%s" % (job, text, pattern, mib)]
            loop = times.get("dense/%s/strstr_loop/%s/%s/%s" % (job, text, pattern, mib))
            flag = " ✗" if portable > 1.0 or (loop and lib / loop > 1.2) else ""
            cells.append("%.2f, %s%s" % (portable, "%.2f" % (lib / loop) if loop else "—", flag))
        print("| %s | %s | `%s` | %s | %s |" % (job, text, pattern, mib, " | ".join(cells)))


if __name__ == "__main__":
    main()
