#!/usr/bin/env python3
"""Prints the difficulty curve of the shipped pack as a Markdown table: for each level, how many
of the fixed seeds the beginner and the full bot win and the median seconds they use.

Usage: curve_table.py [--headless PROGRAM] [--levels FIRST-LAST] [--jobs N]
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import autoplay_runs  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--headless", default=autoplay_runs.DEFAULT_PROGRAM)
    parser.add_argument("--levels", default=f"1-{autoplay_runs.LEVELS}")
    parser.add_argument("--jobs", type=int, default=6)
    options = parser.parse_args()
    levels = autoplay_runs.parse_levels(options.levels)
    seeds = len(autoplay_runs.SEEDS)
    try:
        paces = {pace: autoplay_runs.play_all(options.headless, levels, pace, jobs=options.jobs)
                 for pace in ("beginner", "full")}
    except (OSError, autoplay_runs.RunError) as error:
        sys.exit(f"curve_table: {error}")
    print(f"| level | beginner wins/{seeds} | beginner median s | full wins/{seeds} | full median s |")
    print("|---:|---:|---:|---:|---:|")
    for level in levels:
        cells = []
        for pace in ("beginner", "full"):
            lines = paces[pace][level]
            cells += [str(autoplay_runs.wins(lines)), "%g" % autoplay_runs.median_seconds(lines)]
        print("| %d | %s |" % (level, " | ".join(cells)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
