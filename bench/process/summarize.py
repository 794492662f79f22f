#!/usr/bin/env python3
"""Turns hyperfine's JSON export into the README's table: median, mean +- deviation, min and max
of each command, and the ratio of the first command's median to the second's, from that one run.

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
    if len(results) >= 2:
        ratio = results[0]["median"] / results[1]["median"]
        print("\nRatio of medians, %s / %s: %.2f (goal: below 1.0)" % (
            results[0]["command"], results[1]["command"], ratio))


if __name__ == "__main__":
    main()
