#!/usr/bin/env python3
"""Runs the headless program's autoplayer on single levels over a fixed set of seeds, several runs
at once, and summarises them. Shared by star_thresholds.py, curve_table.py and the release test of
the beginner's curve, so all three play the same seeds.

Each run is `tandrelle-headless --autoplay N-N --autoplay-pace PACE --seed SEED`: the level is
played from a profile placed at it, so every (level, seed) pair is one independent game.
"""
import json
import os
import statistics
import subprocess
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DEFAULT_PROGRAM = os.path.join(ROOT, "build", "release", "apps", "headless", "tandrelle-headless")
# Twenty seeds spread over the clock values the game seeds its random sequence from.
SEEDS = [1700000000 + 7919 * i for i in range(20)]
LEVELS = 50
# The headless program's exit code when a level of the run was lost (kAutoplayLevelLost).
LEVEL_LOST_EXIT = 4


class RunError(Exception):
    pass


def play(program, level, seed, pace, extra=()):
    """One level's JSON line for that seed and pace."""
    command = [program, "--autoplay", f"{level}-{level}", "--autoplay-pace", pace,
               "--seed", str(seed)] + list(extra)
    done = subprocess.run(command, capture_output=True, text=True, timeout=600)
    lines = [json.loads(line) for line in done.stdout.splitlines() if line.strip()]
    if len(lines) != 1 or lines[0].get("level") != level or done.returncode not in (0, LEVEL_LOST_EXIT):
        raise RunError("%s: exit %d, stdout %r, stderr %r"
                       % (" ".join(command), done.returncode, done.stdout, done.stderr[-500:]))
    return lines[0]


def play_all(program, levels, pace, seeds=SEEDS, jobs=None, extra=()):
    """{level: [line per seed, in seed order]}."""
    jobs = jobs or min(6, os.cpu_count() or 1)
    pairs = [(level, seed) for level in levels for seed in seeds]
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        lines = list(pool.map(lambda pair: play(program, pair[0], pair[1], pace, extra), pairs))
    runs = {level: [] for level in levels}
    for (level, _), line in zip(pairs, lines):
        runs[level].append(line)
    return runs


def wins(lines):
    return sum(1 for line in lines if line["won"] is True)


def median_seconds(lines):
    return statistics.median(line["seconds"] for line in lines)


def parse_levels(text):
    """'1-10' or '7' as a list of level numbers."""
    first, _, last = text.partition("-")
    return list(range(int(first), int(last or first) + 1))
