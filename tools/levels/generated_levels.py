#!/usr/bin/env python3
"""Plays generated levels with the headless program's full bot and summarises them: the daily
levels of consecutive dates and the levels after the pack, each generated and proven by the game
itself before it is played through the touch path.

Usage: generated_levels.py [--headless PROGRAM] [--first-day YYYY-MM-DD] [--days N]
                           [--beyond FIRST-LAST] [--jobs N] [--lines FILE]

Prints, for the daily levels and for the levels after the pack, how many were won, their grades
and the median, 90th percentile and largest proof_ms (the game's time to generate and prove one).
Exits 1 when any level was not won or a run failed.
"""
import argparse
import datetime
import json
import math
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import autoplay_runs  # noqa: E402

# Levels after the pack are played this many to a run, each run from a store where those before
# its first are won.
BEYOND_PER_RUN = 10


def run(program, what):
    done = subprocess.run([program, "--autoplay", what], capture_output=True, text=True,
                          timeout=900)
    lines = [json.loads(line) for line in done.stdout.splitlines() if line.strip()]
    if done.returncode not in (0, autoplay_runs.LEVEL_LOST_EXIT) or not lines:
        raise autoplay_runs.RunError("%s: exit %d, stderr %r"
                                     % (what, done.returncode, done.stderr[-500:]))
    return lines


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, max(0, math.ceil(len(ordered) * share) - 1))]


def summary(name, lines):
    proof = [line["proof_ms"] for line in lines]
    grades = {grade: sum(1 for line in lines if line["grade"] == grade)
              for grade in ("easy", "medium", "hard")}
    won = sum(1 for line in lines if line["won"] is True)
    return ("%s: %d of %d won; grades easy %d, medium %d, hard %d; proof_ms median %d, p90 %d, "
            "max %d" % (name, won, len(lines), grades["easy"], grades["medium"], grades["hard"],
                        percentile(proof, 0.5), percentile(proof, 0.9), max(proof)))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--headless", default=autoplay_runs.DEFAULT_PROGRAM)
    parser.add_argument("--first-day", default="2027-01-01")
    parser.add_argument("--days", type=int, default=365)
    parser.add_argument("--beyond", default="51-150")
    parser.add_argument("--jobs", type=int, default=min(12, os.cpu_count() or 1))
    parser.add_argument("--lines", help="also write every JSON line to this file")
    options = parser.parse_args()
    first = datetime.date.fromisoformat(options.first_day)
    days = ["daily:%s" % (first + datetime.timedelta(days=i)).isoformat()
            for i in range(options.days)]
    levels = autoplay_runs.parse_levels(options.beyond) if options.beyond else []
    chunks = ["beyond:%d-%d" % (levels[i], levels[min(i + BEYOND_PER_RUN, len(levels)) - 1])
              for i in range(0, len(levels), BEYOND_PER_RUN)]
    try:
        with ThreadPoolExecutor(max_workers=options.jobs) as pool:
            runs = list(pool.map(lambda what: run(options.headless, what), days + chunks))
    except (OSError, autoplay_runs.RunError) as error:
        sys.exit(f"generated_levels: {error}")
    daily = [line for lines in runs[:len(days)] for line in lines]
    beyond = [line for lines in runs[len(days):] for line in lines]
    if options.lines:
        with open(options.lines, "w") as out:
            out.writelines(json.dumps(line) + "\n" for line in daily + beyond)
    for name, lines in (("daily levels", daily), ("levels after the pack", beyond)):
        if lines:
            print(summary(name, lines))
    lost = [line for line in daily + beyond if line["won"] is not True]
    for line in lost:
        print("not won: %s" % json.dumps(line))
    return 1 if lost else 0


if __name__ == "__main__":
    sys.exit(main())
