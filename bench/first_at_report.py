#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The fixed cost of a search, from runs of quib_real_text_bench (JSON) with
--benchmark_filter=first_at: for each position of the first occurrence, the
geometric mean over the texts and needle lengths of the library's time
divided by strstr's and by the faster of strstr and std::string_view::find,
and the worst of those; with --plot OUT.png, the means against strstr as a
plot (it needs gnuplot).

Usage: first_at_report.py LABEL=results.json [LABEL=results.json ...] [--plot OUT.png]"""
import math
import os
import subprocess
import sys
import tempfile

from real_text_report import load


def geomean(values):
    return math.exp(sum(math.log(v) for v in values) / len(values))


def table(runs):
    """Per position, per run: (mean, worst) against strstr and against the best peer."""
    positions = sorted({int(name.split("/")[4]) for _, times in runs for name in times
                        if "/first_at/" in name})
    rows = []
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
            if not versus_strstr:  # a run without this position
                cells.append(None)
                continue
            cells.append(((geomean(versus_strstr), max(versus_strstr)),
                          (geomean(versus_best), max(versus_best))))
        rows.append((position, cells))
    return rows


def plot(runs, rows, out):
    with tempfile.TemporaryDirectory() as tmp:
        plots = []
        for k, (label, _) in enumerate(runs):
            path = os.path.join(tmp, "%d.dat" % k)
            with open(path, "w") as f:
                for position, cells in rows:
                    if cells[k] is None:
                        continue
                    # Position 0 is drawn at 1 on the logarithmic axis.
                    f.write("%d %f %f\n" % (max(position, 1), cells[k][0][0], cells[k][0][1]))
            plots.append("'%s' using 1:2 with linespoints title '%s: mean'" % (path, label))
            plots.append("'%s' using 1:3 with points title '%s: worst'" % (path, label))
        plots.append("1 with lines lw 2 lc 'black' notitle")
        script = [
            "set terminal pngcairo size 1100,600 font 'sans,10'",
            "set output '%s'" % os.path.abspath(out),
            "set title 'Library time / strstr time, by the byte of the first occurrence "
            "(below 1: the library is faster)'",
            "set termoption noenhanced", "set logscale xy", "set grid",
            "set xlabel 'first occurrence at byte (0 drawn at 1)'", "set ylabel 'ratio'",
            "set yrange [0.05:4]", "set key outside right font ',8'",
            "plot " + ", ".join(plots),
        ]
        subprocess.run(["gnuplot"], input="\n".join(script), text=True, check=True)


def main():
    args = sys.argv[1:]
    out = None
    if "--plot" in args:
        at = args.index("--plot")
        out = args[at + 1]
        del args[at:at + 2]
    runs = [(label, load(path)) for label, path in (arg.split("=", 1) for arg in args)]
    rows = table(runs)
    print("| first occurrence at byte | " + " | ".join(
        "%s: / strstr, mean (worst) | %s: / best peer" % (label, label) for label, _ in runs) + " |")
    print("|---|" + "---|---|" * len(runs))
    for position, cells in rows:
        print("| %d | %s |" % (position, " | ".join(
            "— | —" if cell is None else "%.2f (%.2f) | %.2f (%.2f)" % (
                cell[0][0], cell[0][1], cell[1][0], cell[1][1]) for cell in cells)))
    if out:
        plot(runs, rows, out)


if __name__ == "__main__":
    main()
