#!/usr/bin/env python3
"""What the desktop program costs while nothing moves: runs `tandrelle` in a window on a private
Xvfb display (software GL), lets the title screen, a level just started and that level paused each
settle, and prints the share of one core the process used over each (from /proc/PID/stat),
against the goal of at most 0.05. The player has skipped the lessons (the headless program makes
that store first), so the first level's hand, which moves until a chain is made, is not on it.

    idle_cost.py --program build/release/apps/desktop/tandrelle [--headless PROGRAM]
                 [--seconds 20] [--asset-dir DIR]

Exit code 0 when every share is within the goal, 1 when one is over it or the program ended,
77 when Xvfb or xdotool is missing.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the source tree clean of the imported module's cache
sys.path.insert(0, os.path.join(HERE, "..", "tests", "desktop"))

import window_test  # noqa: E402  (the private Xvfb display, the buttons' places)

GOAL = 0.05  # of one core
SETTLE_SECONDS = 3.0
TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    """User and system time of the whole process so far."""
    with open("/proc/%d/stat" % pid) as stat:
        # The command name may hold spaces: the fields after it are counted from its ')'.
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def core_share(game, seconds):
    before, start = cpu_seconds(game.pid), time.monotonic()
    time.sleep(seconds)
    return (cpu_seconds(game.pid) - before) / (time.monotonic() - start)


def tap(env, window, place):
    """A press and release like a finger's."""
    window_test.run(["xdotool", "mousemove", "--window", str(window), str(place[0]),
                     str(place[1]), "mousedown", "1"], env)
    time.sleep(0.2)
    window_test.run(["xdotool", "mouseup", "1"], env)


def skip_lessons(headless, data_dir):
    """Leaves in data_dir the store of a player who tapped Skip on the first lesson."""
    with tempfile.TemporaryDirectory() as work:
        trace, script = os.path.join(work, "trace.jsonl"), os.path.join(work, "script.txt")

        def play(lines, frames):
            with open(script, "w") as f:
                f.write("\n".join(lines) + "\n")
            subprocess.run([headless, "--data-dir", data_dir, "--frames", str(frames),
                            "--script", script, "--trace", trace], check=True,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            with open(trace) as f:
                return [json.loads(line) for line in f]

        start = ["20 press %d %d" % window_test.START, "22 release %d %d" % window_test.START]
        hand = [e for e in play(start, 400) if e.get("key") == "PlayHint"]
        if not hand:
            return
        at, x, y = hand[0]["frame"] + 10, hand[0]["skipX"], hand[0]["skipY"]
        play(start + ["%d press %d %d" % (at, x, y), "%d release %d %d" % (at + 2, x, y)], at + 20)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--headless", help="default: apps/headless/tandrelle-headless beside it")
    parser.add_argument("--seconds", type=float, default=20.0)
    parser.add_argument("--asset-dir", action="append", default=[])
    args = parser.parse_args()
    if shutil.which("Xvfb") is None or shutil.which("xdotool") is None:
        print("idle cost: needs Xvfb and xdotool", file=sys.stderr)
        return 77
    over = False
    server, _, env = window_test.start_server()
    headless = args.headless or os.path.join(os.path.dirname(os.path.abspath(args.program)), "..",
                                             "headless", "tandrelle-headless")
    with tempfile.TemporaryDirectory() as data_dir:
        skip_lessons(headless, data_dir)
        command = [args.program, "--data-dir", data_dir]
        for folder in args.asset_dir:
            command += ["--asset-dir", folder]
        game = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        try:
            window = int(window_test.run(["xdotool", "search", "--sync", "--name",
                                          "^Tandrelle$"], env).split()[0])
            steps = [("idle title", None), ("idle level", window_test.START),
                     ("paused", window_test.PAUSE)]
            for name, button in steps:
                if button is not None:
                    tap(env, window, button)
                time.sleep(SETTLE_SECONDS)
                if game.poll() is not None:
                    print("idle cost: the program ended (exit code %d)" % game.returncode)
                    return 1
                share = core_share(game, args.seconds)
                over = over or share > GOAL
                print("%-10s %.3f of one core over %.0f s (goal <= %.2f)%s"
                      % (name, share, args.seconds, GOAL, "" if share <= GOAL else "  OVER"))
        finally:
            if game.poll() is None:
                game.terminate()
                game.wait(timeout=30)
            server.terminate()
            server.wait()
    return 1 if over else 0


if __name__ == "__main__":
    sys.exit(main())
