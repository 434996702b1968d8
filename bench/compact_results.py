#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Keeps of a Google Benchmark JSON run only what the report scripts read:
the context and, per benchmark, its median (or its single run): name, time
and counters, a benchmark a line, compressed with gzip: results.json
becomes results.json.gz, which the report scripts read as they read the
JSON.

Usage: compact_results.py results.json [results.json ...]"""
import gzip
import json
import os
import sys

KEEP = ("name", "run_name", "run_type", "aggregate_name", "real_time", "time_unit", "other_job")


def main():
    for path in sys.argv[1:]:
        with open(path) as f:
            data = json.load(f)
        rows = [{k: b[k] for k in KEEP if k in b} for b in data["benchmarks"]
                if b.get("run_type") != "aggregate" or b.get("aggregate_name") == "median"]
        # mtime=0: the same results give the same bytes.
        with open(path + ".gz", "wb") as raw, \
                gzip.GzipFile(fileobj=raw, mode="wb", mtime=0, filename="") as f:
            f.write(('{"context": %s,\n "benchmarks": [\n' % json.dumps(data.get("context", {}))
                     + ",\n".join("  " + json.dumps(r) for r in rows) + "\n]}\n").encode())
        os.remove(path)


if __name__ == "__main__":
    main()
