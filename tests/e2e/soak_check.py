#!/usr/bin/env python3
"""A short soak of the headless program: random play through every screen must deliver all its
events without a sanitizer report, reach the title, the level map, play, pause, help and options
screens, a hint and the won and failed dialogs, and give the same run for the same seed.

    soak_check.py --headless PROGRAM --work SCRATCH_DIR --events N --seed S
"""

import argparse
import json
import os
import shutil
import subprocess
import sys

SCREENS_REACHED = ("title", "map", "play", "pause", "help", "options", "hint", "won", "failed")
# Fields that depend on the machine rather than the run.
MEMORY_FIELDS = ("peak_kb", "peak_kb_at_half")
REPEAT_EVENTS = 3000


def soak(program, work, events, seed):
    data = os.path.join(work, "data-%d-%d" % (events, seed))
    shutil.rmtree(data, ignore_errors=True)
    done = subprocess.run([program, "--soak", str(events), "--seed", str(seed), "--data-dir", data],
                          capture_output=True, text=True, timeout=3000)
    for bad in ("AddressSanitizer", "LeakSanitizer", "runtime error:"):
        if bad in done.stderr:
            raise SystemExit("FAIL sanitizer report:\n" + done.stderr[-4000:])
    if done.returncode != 0:
        raise SystemExit("FAIL exit %d\n%s" % (done.returncode, done.stderr[-2000:]))
    lines = done.stdout.strip().splitlines()
    if len(lines) != 1:
        raise SystemExit("FAIL %d output lines, not one JSON line:\n%s" % (len(lines), done.stdout))
    return json.loads(lines[0])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--headless", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--events", type=int, required=True)
    parser.add_argument("--seed", type=int, required=True)
    options = parser.parse_args()
    work = os.path.join(options.work, "soak")
    os.makedirs(work, exist_ok=True)
    report = soak(options.headless, work, options.events, options.seed)
    print(json.dumps(report))
    problems = []
    if report["events"] != options.events:
        problems.append("%d events delivered, not %d" % (report["events"], options.events))
    if report["levels_started"] < 1 or report["chains"] < 1:
        problems.append("no level started or no chain removed")
    problems += ["the %s screen was never shown" % name for name in SCREENS_REACHED
                 if report["screens"][name] < 1]
    first, second = (soak(options.headless, work, REPEAT_EVENTS, options.seed) for _ in range(2))
    for field in MEMORY_FIELDS:
        first.pop(field)
        second.pop(field)
    if first != second:
        problems.append("two soaks with one seed differ:\n  %s\n  %s" % (first, second))
    for problem in problems:
        print("FAIL " + problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
