#!/usr/bin/env python3
"""Runs tandrelle-headless --autoplay and checks its lines:

    autoplay_check.py --headless PROGRAM [--window WxH] wins RANGE...
                                                          every level of each range is won (in a
                                                          window of that size: the bot's touches
                                                          go through the screen layout)
    autoplay_check.py --headless PROGRAM same-seed RANGE  two runs with one seed print the same
    autoplay_check.py --headless PROGRAM beginner RANGE:WINS...
                                                          at the beginner's pace each level of
                                                          the range is won on at least WINS of the
                                                          fixed seeds, with no tool and no more
                                                          than one chain per 4 s
    autoplay_check.py --headless PROGRAM bad-ranges       bad ranges are a bad command line
    autoplay_check.py --headless PROGRAM loses PACK       levels 1-2 of a pack that cannot be
                                                          won are recorded as lost, in order
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools",
                                "levels"))
import autoplay_runs  # noqa: E402

KEYS = ["level", "won", "seconds", "score", "chains", "longest", "tools", "stars"]


class Failure(Exception):
    pass


def autoplay(program, level_range, *extra):
    done = subprocess.run([program, "--autoplay", level_range] + list(extra),
                          capture_output=True, text=True, timeout=600)
    for bad in ("AddressSanitizer", "LeakSanitizer", "runtime error:"):
        if bad in done.stderr:
            raise Failure("sanitizer report:\n" + done.stderr[-3000:])
    return done


def lines_of(done, level_range):
    first, last = (int(part) for part in level_range.split("-"))
    lines = [json.loads(line) for line in done.stdout.splitlines()]
    if [line.get("level") for line in lines] != list(range(first, last + 1)):
        raise Failure("%s: lines for levels %s" % (level_range, [l.get("level") for l in lines]))
    for line in lines:
        if list(line) != KEYS:
            raise Failure("%s: line with keys %s" % (level_range, list(line)))
    return lines


def check_wins(program, ranges, window):
    for level_range in ranges:
        done = autoplay(program, level_range, "--window", window)
        lines = lines_of(done, level_range)
        lost = [line for line in lines if line["won"] is not True]
        if lost or done.returncode != 0:
            raise Failure("%s at %s: exit %d, lost %s"
                          % (level_range, window, done.returncode, lost))
        for line in lines:
            if not (0 < line["seconds"] and 3 <= line["longest"] and 0 < line["chains"]
                    and line["score"] > 0):
                raise Failure("%s: implausible line %s" % (level_range, line))


def check_same_seed(program, level_range):
    runs = [autoplay(program, level_range, "--seed", "1234567") for _ in range(2)]
    lines_of(runs[0], level_range)
    if runs[0].stdout != runs[1].stdout:
        raise Failure("one seed, two outputs:\n%s\n%s" % (runs[0].stdout, runs[1].stdout))
    other = autoplay(program, level_range, "--seed", "7654321")
    if other.stdout == runs[0].stdout:
        raise Failure("another seed played the same way:\n" + other.stdout)


def check_beginner(program, goals):
    """Each goal is FIRST-LAST:WINS."""
    failures = []
    for goal in goals:
        level_range, _, needed = goal.partition(":")
        levels = autoplay_runs.parse_levels(level_range)
        try:
            runs = autoplay_runs.play_all(program, levels, "beginner")
        except autoplay_runs.RunError as error:
            raise Failure(str(error))
        for level in levels:
            lines = runs[level]
            for line in lines:
                if line["tools"] != 0 or line["chains"] > line["seconds"] // 4 + 1:
                    raise Failure("level %d: not a beginner's pace: %s" % (level, line))
            won = autoplay_runs.wins(lines)
            if won < int(needed):
                failures.append("level %d won %d of %d, needs %s"
                                % (level, won, len(lines), needed))
    if failures:
        raise Failure("; ".join(failures))


def check_bad_ranges(program):
    done = autoplay(program, "1-1", "--autoplay-pace", "fast")
    if done.returncode != 2 or done.stdout or "--autoplay-pace" not in done.stderr:
        raise Failure("--autoplay-pace fast: exit %d, stderr %r" % (done.returncode, done.stderr))
    for bad in ("0-3", "5-2", "3", "1-", "a-b", "-1-4", "1-51"):
        done = autoplay(program, bad)
        if done.returncode != 2 or done.stdout or "tandrelle-headless:" not in done.stderr:
            raise Failure("--autoplay %s: exit %d, stdout %r, stderr %r"
                          % (bad, done.returncode, done.stdout, done.stderr))


def check_losses(program, pack):
    """A level that is lost is played again through "Restart Level"; a level lost three times
    stops the run, and it and the rest of the range are recorded as lost."""
    assets = tempfile.mkdtemp(prefix="autoplay-pack-")
    try:
        shutil.copy(pack, os.path.join(assets, "default.zvt"))
        done = autoplay(program, "1-2", "--asset-dir", assets)
    finally:
        shutil.rmtree(assets)
    lines = lines_of(done, "1-2")
    first, second = lines
    if done.returncode != 4 or first["won"] or second["won"]:
        raise Failure("exit %d, lines %s" % (done.returncode, lines))
    # One field cell never makes a chain: the clock runs its full 600 seconds.
    if first["seconds"] != 600 or first["chains"] != 0 or second["seconds"] != 0:
        raise Failure("lines %s" % lines)
    if "level 1 lost 3 times" not in done.stderr:
        raise Failure("stderr %r" % done.stderr[-500:])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--headless", required=True)
    parser.add_argument("--window", default="1024x768")
    parser.add_argument("check", choices=["wins", "same-seed", "beginner", "bad-ranges",
                                                      "loses"])
    parser.add_argument("ranges", nargs="*")
    options = parser.parse_args()
    try:
        if options.check == "wins":
            check_wins(options.headless, options.ranges, options.window)
        elif options.check == "same-seed":
            check_same_seed(options.headless, options.ranges[0])
        elif options.check == "beginner":
            check_beginner(options.headless, options.ranges)
        elif options.check == "loses":
            check_losses(options.headless, options.ranges[0])
        else:
            check_bad_ranges(options.headless)
    except Failure as failure:
        print("FAIL %s: %s" % (options.check, failure))
        return 1
    print("PASS %s" % options.check)
    return 0


if __name__ == "__main__":
    sys.exit(main())
