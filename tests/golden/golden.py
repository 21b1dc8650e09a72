#!/usr/bin/env python3
"""Golden screenshots of the main screens: drives tandrelle-headless with the end-to-end scripts,
takes screenshots with --screenshot FRAME:FILE and compares each with its stored reference
(images/NAME.png) within a small tolerance. Each screen is one CTest test:

    golden.py --headless PROGRAM --compare GOLDEN_COMPARE --work DIR SCREEN

The screens are drawn with the assets the build made, so they show what a player sees.

With --regenerate the screenshots replace the references instead (look at them before you commit).
"""

import argparse
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the source tree clean of the imported module's cache
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))

import e2e  # noqa: E402  (the scripts, positions and board helpers of the end-to-end checks)
from e2e import Failure, check  # noqa: E402

IMAGES = os.path.join(HERE, "images")
# The pages of the title menu, centred on the buttons under Start.
OPTIONS = (513, 404)
HELP = (513, 514)
# The help screen's button that turns to the other page.
HELP_PAGE = (879, 157)


def title(game):
    return [], 30, [(20, "title")]


def startup_reveal(game):
    script = e2e.tap(e2e.START_FRAME, e2e.START)
    run = game.run(script, 300)
    setup = run.first("level-setup")["frame"]
    entered = e2e.enter_frame(run)
    check(entered - setup >= 4, "the reveal took %d frames" % (entered - setup))
    return script, entered + 1, [((setup + entered) // 2, "startup_reveal")]


def chain(game):
    run, script = e2e.started(game)
    run, board, frame = e2e.settled_board(game, script, e2e.play_frame(run))
    cells = e2e.longest_chain(board)
    check(len(cells) >= 6, "no chain of six on the first board: %s" % cells)
    moves, end = e2e.chain_script(frame, cells)
    # The drag's seventh event has joined six cells; the finger is still down.
    shot = frame + 6 * e2e.STEP + 2
    check(shot < end, "the chain is released before the screenshot")
    return script + moves, shot + 1, [(shot, "chain_building")]


def pause(game):
    run, script = e2e.started(game)
    at = e2e.play_frame(run) + 60
    script += e2e.tap(at, e2e.PAUSE)
    return script, at + 60, [(at + 50, "pause_menu")]


def result(game):
    run, script = e2e.started(game)
    run = game.run(script, e2e.play_frame(run) + 38500)
    failed = run.first("level-failed")["frame"]
    return script, failed + 90, [(failed + 80, "result_dialog")]


def help_pages(game):
    script = e2e.tap(e2e.START_FRAME, HELP) + e2e.tap(60, HELP_PAGE)
    return script, 110, [(50, "help_how_to_play"), (100, "help_targets")]


def options(game):
    script = e2e.tap(e2e.START_FRAME, OPTIONS)
    return script, 60, [(50, "options")]


SCREENS = {f.__name__: f for f in (title, startup_reveal, chain, pause, result, help_pages, options)}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--headless", required=True)
    parser.add_argument("--compare", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--regenerate", action="store_true")
    parser.add_argument("screen", choices=sorted(SCREENS))
    args = parser.parse_args()
    work = os.path.join(args.work, args.screen)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    os.environ.setdefault("LP_NUM_THREADS", "2")
    game = e2e.Game(args.headless, None, work)
    try:
        script, frames, shots = SCREENS[args.screen](game)
        extra = []
        for frame, name in shots:
            extra += ["--screenshot", "%d:%s" % (frame, os.path.join(work, name + ".png"))]
        game.run(script, frames, extra=extra)
        regenerate = [sys.executable, os.path.abspath(__file__)] + sys.argv[1:-1] + \
            ["--regenerate", args.screen]
        how = "to regenerate: " + " ".join(regenerate)
        failures = []
        for _, name in shots:
            actual = os.path.join(work, name + ".png")
            expected = os.path.join(IMAGES, name + ".png")
            if args.regenerate:
                shutil.copyfile(actual, expected)
                print("wrote %s" % expected)
                continue
            if not os.path.exists(expected):
                failures.append("%s: no reference image %s" % (name, expected))
                continue
            done = subprocess.run([args.compare, expected, actual], capture_output=True, text=True)
            if done.returncode != 0:
                failures.append("%s: %s (rendered: %s)%s" % (name, done.stdout.strip(), actual,
                                                              done.stderr.strip()))
        check(not failures, "\n".join(failures) + "\n" + how)
    except Failure as failure:
        print("FAIL %s: %s" % (args.screen, failure))
        return 1
    print("ok %s" % args.screen)
    return 0


if __name__ == "__main__":
    sys.exit(main())
