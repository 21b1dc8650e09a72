#!/usr/bin/env python3
"""Heap allocations of the desktop program's steady frames: runs `tandrelle` in a window on a
private Xvfb display with the frame allocation counter preloaded, lets the title screen run for a
few seconds (longer, on a busy machine, until enough frames were counted), ends it with SIGTERM (which closes it as a window close does) and reads the counter's
report. Every frame after the warm-up must allocate nothing in the game and the desktop backend.

    desktop_frames.py --program TANDRELLE --preload LIBRARY --work DIR

Exit code 0 on success, 1 on a failed check, 77 when Xvfb or xdotool is missing.
"""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the source tree clean of the imported module's cache
sys.path.insert(0, os.path.join(HERE, "..", "desktop"))

import window_test  # noqa: E402  (the private Xvfb display)

# A busy machine draws fewer frames in the same time: each try runs longer.
RUN_SECONDS = (6, 20, 60)
MIN_FRAMES = 60


def run_title_screen(program, env, seconds, report):
    """Runs the game for that long and returns (frames, most allocations, its error output)."""
    if os.path.exists(report):
        os.remove(report)
    server, _, server_env = window_test.start_server()
    try:
        game = subprocess.Popen([program], env=dict(server_env, **env),
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        time.sleep(seconds)
        game.send_signal(signal.SIGTERM)
        _, errors = game.communicate(timeout=30)
    finally:
        server.terminate()
        server.wait()
    if not os.path.exists(report):
        return None, None, errors
    with open(report) as f:
        words = f.read().split()
    return int(words[1]), int(words[3]), errors


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--preload", required=True)
    parser.add_argument("--work", required=True)
    args = parser.parse_args()
    if shutil.which("Xvfb") is None or shutil.which("xdotool") is None:
        print("skipped: Xvfb or xdotool is missing")
        return 77
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    report = os.path.join(args.work, "frames.txt")
    # With TANDRELLE_FRAME_MALLOC_TRACE set, the counter's stack traces are printed too.
    env = dict(LD_PRELOAD=args.preload, TANDRELLE_FRAME_MALLOC_REPORT=report,
               XDG_DATA_HOME=os.path.join(args.work, "data"))
    for seconds in RUN_SECONDS:
        frames, most, errors = run_title_screen(args.program, env, seconds, report)
        if frames is None:
            print("no report from the counter; the game said:\n" + errors)
            return 1
        if "TANDRELLE_FRAME_MALLOC_TRACE" in os.environ:
            print(errors)
        print("%d steady frames of the title screen in %d s, at most %d allocations in one"
              % (frames, seconds, most))
        if most != 0 or frames >= MIN_FRAMES:
            break
    if frames < MIN_FRAMES:
        print("too few frames counted (at least %d expected)" % MIN_FRAMES)
        return 1
    return 0 if most == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
