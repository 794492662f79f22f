#!/usr/bin/env python3
"""Turns hyperfine's JSON export into the table of docs/performance.md: median, mean +- deviation,
min and max of each command, and the ratio of the first command's median to each other's, from that one run.

    summarize.py HYPERFINE_JSON
"""
import json
import sys


def main():
    results = json.load(open(sys.argv[1]))["results"]
    print("| Command | Median (s) | Mean ± σ (s) | Min (s) | Max (s) | Runs |")
    print("|---|---|---|---|---|---|")
    for r in results:
        print("| %s | %.3f | %.3f ± %.3f | %.3f | %.3f | %d |" % (
            r["command"], r["median"], r["mean"], r["stddev"] or 0.0, r["min"], r["max"],
            len(r["times"])))
    print()
    for other in results[1:]:
        ratio = results[0]["median"] / other["median"]
        print("Ratio of medians, %s / %s: %.2f" % (results[0]["command"], other["command"], ratio))


if __name__ == "__main__":
    main()
