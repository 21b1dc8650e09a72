#!/usr/bin/env python3
"""Writes assets/levels/default.stars, the scores that earn two and three stars on each level.

The release headless program's full bot plays every level of the shipped pack on the fixed seeds
of autoplay_runs.SEEDS; a level's TWO is the median of its scores and THREE the 90th percentile
(the best tenth), both whole points. The seeds are fixed and the bot plays the same way for the
same seed, so the same program and pack give the same file.

Usage: star_thresholds.py [--headless PROGRAM] [--jobs N] [--stdout]
"""
import argparse
import math
import os
import statistics
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import autoplay_runs  # noqa: E402

STARS = os.path.join(autoplay_runs.ROOT, "assets", "levels", "default.stars")


def percentile(values, share):
    """The nearest-rank percentile: the smallest value at least that share of them reach."""
    ordered = sorted(values)
    return ordered[max(0, math.ceil(share * len(ordered)) - 1)]


def thresholds(runs):
    """{level: (TWO, THREE)} from the bot's lines per level."""
    result = {}
    for level, lines in runs.items():
        scores = [line["score"] for line in lines]
        two = int(statistics.median_low(scores))
        result[level] = (two, max(two, percentile(scores, 0.9)))
    return result


def render(table):
    seeds = autoplay_runs.SEEDS
    header = [
        "# Star thresholds of the default pack: LEVEL TWO THREE (scores of one level).",
        "# Made by tools/levels/star_thresholds.py: the release headless program's full bot",
        f"# (--autoplay N-N --autoplay-pace full) on {len(seeds)} fixed seeds per level",
        f"# ({seeds[0]} + 7919 * i); TWO is the median of its scores, THREE the 90th percentile.",
    ]
    rows = ["%d %d %d" % (level, two, three) for level, (two, three) in sorted(table.items())]
    return "\n".join(header + rows) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--headless", default=autoplay_runs.DEFAULT_PROGRAM)
    parser.add_argument("--jobs", type=int, default=6)
    parser.add_argument("--stdout", action="store_true", help="print instead of writing the file")
    options = parser.parse_args()
    levels = list(range(1, autoplay_runs.LEVELS + 1))
    try:
        runs = autoplay_runs.play_all(options.headless, levels, "full", jobs=options.jobs)
    except (OSError, autoplay_runs.RunError) as error:
        sys.exit(f"star_thresholds: {error}")
    text = render(thresholds(runs))
    if options.stdout:
        sys.stdout.write(text)
    else:
        with open(STARS, "w", encoding="ascii", newline="\n") as out:
            out.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
