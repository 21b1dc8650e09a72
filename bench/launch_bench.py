#!/usr/bin/env python3
"""Launch to the title's first visible frame, timed from exec as a player's launch is: each run
forks and execs the real program with a fresh data folder.

    launch_bench.py --build build/release [--runs 5]

- the headless program: `tandrelle-headless --frames 4 --screenshot 3:FILE`, from exec until it
  has drawn the title (frame 3; frame 0 is the empty playfield) on llvmpipe, written the picture
  and ended;
- the desktop program on a private Xvfb display (software GL): from exec until the window
  presented the title, read from the frames the program writes to TANDRELLE_FRAME_LOG (the
  first presented frame is the empty playfield; the title is the first picture after it).

It prints the median and slowest of each against the goal of 400 ms. Exit code 0 when both
medians are within it, 1 when one is over or a program failed, 77 when Xvfb is missing.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the source tree clean of the imported module's cache
sys.path.insert(0, os.path.join(HERE, "..", "tests", "desktop"))

import window_test  # noqa: E402  (the private Xvfb display)

GOAL_MS = 400.0
WAIT_SECONDS = 20.0


def headless_launch(program, work):
    """Milliseconds from exec to the end of a run that drew the title; None on failure."""
    with tempfile.TemporaryDirectory(dir=work) as data:
        shot = os.path.join(data, "title.png")
        start = time.monotonic()
        result = subprocess.run([program, "--frames", "4", "--screenshot", "3:" + shot,
                                 "--data-dir", data], stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        elapsed = (time.monotonic() - start) * 1000.0
        return elapsed if result.returncode == 0 and os.path.exists(shot) else None


def title_frame(log_path):
    """The monotonic seconds at which the title was first presented, or None so far."""
    try:
        with open(log_path) as log:
            frames = [line.split() for line in log if line.count(" ") == 2]
    except FileNotFoundError:
        return None
    # A line is written whole and flushed; the last may still be short.
    frames = [f for f in frames if len(f) == 3]
    if not frames:
        return None
    first_quads = frames[0][2]
    for _, at, quads in frames[1:]:
        if quads != first_quads:
            return float(at)
    return None


def desktop_launch(program, env, work):
    """Milliseconds from exec to the title's first presented frame; None on failure."""
    with tempfile.TemporaryDirectory(dir=work) as data:
        log_path = os.path.join(data, "frames.log")
        run_env = dict(env, TANDRELLE_FRAME_LOG=log_path)
        start = time.monotonic()
        game = subprocess.Popen([program, "--data-dir", data], env=run_env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            while time.monotonic() - start < WAIT_SECONDS and game.poll() is None:
                shown = title_frame(log_path)
                if shown is not None:
                    return (shown - start) * 1000.0
                time.sleep(0.005)
            return None
        finally:
            if game.poll() is None:
                game.terminate()
                game.wait(timeout=30)


def report(name, samples):
    """Prints the figure; whether it is within the goal."""
    if any(s is None for s in samples):
        print("%-9s a run failed" % name)
        return False
    median = statistics.median(samples)
    print("%-9s launch to the title's first frame: median %.0f ms, slowest %.0f ms over %d runs "
          "(goal: median <= %.0f ms)%s" % (name, median, max(samples), len(samples), GOAL_MS,
                                            "" if median <= GOAL_MS else "  OVER"))
    return median <= GOAL_MS


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", required=True, help="a build tree, e.g. build/release")
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    headless = os.path.join(args.build, "apps", "headless", "tandrelle-headless")
    desktop = os.path.join(args.build, "apps", "desktop", "tandrelle")
    if shutil.which("Xvfb") is None:
        print("launch bench: needs Xvfb", file=sys.stderr)
        return 77
    with tempfile.TemporaryDirectory() as work:
        ok = report("headless", [headless_launch(headless, work) for _ in range(args.runs)])
        server, _, env = window_test.start_server()
        try:
            ok = report("desktop", [desktop_launch(desktop, env, work)
                                    for _ in range(args.runs)]) and ok
        finally:
            server.terminate()
            server.wait()
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
