#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The fixed cost of a search, from runs of quib_real_text_bench (JSON) with
--benchmark_filter=first_at: for each position of the first occurrence, the
geometric mean over the texts and needle lengths of the library's time
divided by strstr's and by the faster of strstr and std::string_view::find,
and the worst of those.

Usage: first_at_report.py LABEL=results.json [LABEL=results.json ...]"""
import math
import sys

from real_text_report import load


def geomean(values):
    return math.exp(sum(math.log(v) for v in values) / len(values))


def main():
    runs = [(label, load(path)) for label, path in (arg.split("=", 1) for arg in sys.argv[1:])]
    print("| first occurrence at byte | " + " | ".join(
        "%s: / strstr, mean (worst) | %s: / best peer" % (label, label) for label, _ in runs) + " |")
    print("|---|" + "---|---|" * len(runs))
    positions = sorted({int(name.split("/")[4]) for _, times in runs for name in times
                        if "/first_at/" in name})
    for position in positions:
        cells = []
        for _, times in runs:
            versus_strstr, versus_best = [], []
            for name, t in times.items():
                parts = name.split("/")
                if len(parts) != 6 or parts[2] != "first_at" or parts[3] != "QuibStringLib":
                    continue
                if int(parts[4]) != position:
                    continue
                peer = lambda impl: times[name.replace("/QuibStringLib/", "/%s/" % impl)]
                versus_strstr.append(t / peer("strstr"))
                versus_best.append(t / min(peer("strstr"), peer("string_view_find")))
            cells.append("%.2f (%.2f)" % (geomean(versus_strstr), max(versus_strstr)))
            cells.append("%.2f (%.2f)" % (geomean(versus_best), max(versus_best)))
        print("| %d | %s |" % (position, " | ".join(cells)))


if __name__ == "__main__":
    main()
