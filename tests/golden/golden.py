#!/usr/bin/env python3
"""Golden screenshots of the main screens: drives tandrelle-headless with the end-to-end scripts,
takes screenshots with --screenshot FRAME:FILE and compares each with its stored reference
(images/NAME.png) within a small tolerance. Each screen is one CTest test:

    golden.py --headless PROGRAM --compare GOLDEN_COMPARE --work DIR SCREEN

The screens are drawn with the assets the build made, so they show what a player sees.

A lost text or control must fail the comparison, so each screen names the regions that hold its
texts and controls (the heads-up display, dialogs, menus, the chain's numbers, popups); there
golden_compare allows only a few differing pixels in any small window, elsewhere a small share
of the picture (see golden_compare.cpp).

With --window WxH the same screen is played on a window of that shape (scripts speak design
pixels at any shape) and compared with images/NAME@WxH.png; the strict regions are design
rectangles, so such a screen is compared as a whole.

With --regenerate the screenshots replace the references instead (look at them before you commit).

    golden.py --compare GOLDEN_COMPARE --erase GOLDEN_ERASE --work DIR missing_counters

checks the comparison itself: the chain screen's reference with its three counters erased must
not match the reference.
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
# The pause menu's Help button.
PAUSE_HELP = (513, 447)

# Regions held to the strict comparison, (x, y, w, h) in design pixels. The heads-up display:
# time bar, icons and counters on the left; targets, gauges, tool and pause button on the right;
# the text hint line under the field.
HUD = [(20, 100, 125, 560), (900, 50, 110, 610), (0, 670, 1024, 40)]
# The result dialogs' panel with its texts and buttons.
DIALOG = [(141, 141, 742, 486)]
# The title screen's logo and buttons; the logo and panel of the menu over a game.
TITLE_MENU = [(250, 90, 530, 470)]
GAME_MENU = [(310, 110, 410, 540)]
HELP_PANEL = [(100, 110, 824, 540)]
OPTIONS_PANEL = [(312, 106, 400, 548)]
# The level banner's balloon over the middle of the field.
BANNER = [(440, 300, 144, 170)]


def title(game):
    return [], 30, [(20, "title")], TITLE_MENU


def startup_reveal(game):
    script = e2e.tap(e2e.START_FRAME, e2e.START)
    run = game.run(script, 300)
    setup = run.first("level-setup")["frame"]
    entered = e2e.enter_frame(run)
    check(entered - setup >= 4, "the reveal took %d frames" % (entered - setup))
    return script, entered + 1, [((setup + entered) // 2, "startup_reveal")], HUD + BANNER


def chain(game):
    run, script = e2e.started(game)
    run, board, frame = e2e.settled_board(game, script, e2e.play_frame(run))
    cells = e2e.longest_chain(board)
    check(len(cells) >= 6, "no chain of six on the first board: %s" % cells)
    moves, end = e2e.chain_script(frame, cells)
    # The drag's seventh event has joined six cells; the finger is still down.
    shot = frame + 6 * e2e.STEP + 2
    check(shot < end, "the chain is released before the screenshot")
    return script + moves, shot + 1, [(shot, "chain_building")], HUD + cells_region(cells)


def hint(game):
    """The balloon the first chain of the first level brings, its tail on the targets it names."""
    script = e2e.tap(e2e.START_FRAME, e2e.START)
    run = game.run(script, 300)
    run, board, frame = e2e.settled_board(game, script, e2e.enter_frame(run))
    moves, end = e2e.chain_script(frame, e2e.longest_chain(board))
    script += moves
    run = game.run(script, end + 160)
    shown = [e for e in run.named("hint") if e["key"] == "TargetHint"]
    check(shown, "no balloon came after the first chain")
    at = shown[0]["frame"] + 20
    return script, at + 1, [(at, "hint_balloon")], HUD + [(460, 180, 520, 240)]


def first_lesson(game):
    """The first level as a new player sees it: the hand on a chain of three, the line and Skip
    under the board."""
    script = e2e.tap(e2e.START_FRAME, e2e.START)
    run = game.run(script, 300)
    at = e2e.enter_frame(run) + 50
    return script, at + 1, [(at, "first_lesson")], HUD


def pause(game):
    run, script = e2e.started(game)
    at = e2e.play_frame(run) + 60
    script += e2e.tap(at, e2e.PAUSE)
    return script, at + 60, [(at + 50, "pause_menu")], HUD + GAME_MENU


def result(game):
    run, script = e2e.started(game)
    run = game.run(script, e2e.play_frame(run) + 38500)
    failed = run.first("level-failed")["frame"]
    return script, failed + 90, [(failed + 80, "result_dialog")], HUD + DIALOG


def won(game):
    run, script = e2e.play_until_won(game)
    at = run.first("level-won")["frame"]
    return script, at + 150, [(at + 140, "won_dialog")], HUD + DIALOG


def game_won(game):
    # A profile at the pack's last level: Continue and the map set it up, the longest chains win it.
    store = ["--set-store", "Mosswick=1,1,%d,0,3,%d" % (LAST, LAST)]
    # Timed so that the map's tap lifts, and the level is set up, at the frame the golden's run
    # has always set it up.
    on_map = e2e.START_FRAME - e2e.STEP
    script = e2e.tap(1, e2e.TITLE_CONTINUE) + e2e.tap(on_map, e2e.map_level(LAST))
    run = game.run(script, 400, extra=store)
    check(run.first("level-setup")["level"] == LAST, "Continue did not set up the last level")
    frame = e2e.play_frame(run)
    for _ in range(MOVES_ALLOWED):
        dumps = ["%d dump-board" % f for f in range(frame, frame + 300, 10)]
        run = game.run(script + dumps, frame + 301, extra=store)
        if run.named("level-won"):
            check(run.first("level-won")["level"] == LAST, "another level was won")
            at = run.first("level-won")["frame"]
            return script, at + 150, [(at + 140, "game_won_dialog")], HUD + DIALOG, store
        boards = [e for e in run.named("board") if e["frame"] >= frame and -1 not in e["cells"]]
        check(boards, "the board never settled after frame %d" % frame)
        press = boards[0]["frame"] + 12
        cells = e2e.longest_chain(e2e.board_of(boards[0]))
        check(len(cells) >= 3, "no chain left on the board at frame %d" % press)
        moves, end = e2e.chain_script(press, cells)
        script += moves
        frame = end + 30
    raise Failure("the last level was not won after %d chains" % MOVES_ALLOWED)


def map_scrolled(game):
    """The level map on an upright phone, stopped part way through a row after a drag (window
    pixels): the rows at the scrolled area's edges show as far as they are in view."""
    extra = ["--touch", "window", "--set-store", "Mosswick=1,1,30,9000,12,29"] + e2e.SEEN_LESSONS
    script = e2e.tap(10, (196, 585))
    script += ["60 press 196 500", "62 move 196 470", "64 move 196 440", "66 move 196 420",
               "68 release 196 420"]
    return script, 100, [(90, "map_scrolled")], [], extra


def popups(game):
    # A scoring chain: its points rise over the board while the sparkles of the removed fruits
    # fly and their pictures fall; on level 1 its first scoring chain is also the longest.
    run, script = e2e.started(game)
    run, board, frame = e2e.settled_board(game, script, e2e.play_frame(run))
    cells = e2e.longest_chain(board)
    check(len(cells) >= 3, "no chain on the first board: %s" % cells)
    moves, end = e2e.chain_script(frame, cells)
    shot = end + 8
    return script + moves, shot + 1, [(shot, "popups_and_particles")], HUD + cells_region(cells)


def points(game):
    # Halfway through its life the chain's "+N" has risen from its last cell, still opaque, while
    # the sparkles thin out.
    run, script = e2e.started(game)
    run, board, frame = e2e.settled_board(game, script, e2e.play_frame(run))
    cells = e2e.longest_chain(board)
    check(len(cells) >= 3, "no chain on the first board: %s" % cells)
    moves, end = e2e.chain_script(frame, cells)
    shot = end + 24
    return script + moves, shot + 1, [(shot, "points_popup")], HUD + cells_region(cells)


def help_over_game(game):
    run, script = e2e.started(game)
    at = e2e.play_frame(run) + 60
    script += e2e.tap(at, e2e.PAUSE) + e2e.tap(at + 40, PAUSE_HELP) + \
        e2e.tap(at + 100, HELP_PAGE)
    shots = [(at + 90, "help_over_game_how_to_play"), (at + 140, "help_over_game_targets")]
    return script, at + 150, shots, HUD + HELP_PANEL


def help_pages(game):
    script = e2e.tap(e2e.START_FRAME, HELP) + e2e.tap(60, HELP_PAGE)
    return script, 110, [(50, "help_how_to_play"), (100, "help_targets")], HELP_PANEL


def options(game):
    script = e2e.tap(e2e.START_FRAME, OPTIONS)
    return script, 60, [(50, "options")], OPTIONS_PANEL


# The shipped pack's last level, whose win is the game's, and the chains allowed to win it.
LAST = 50
MOVES_ALLOWED = 150


def cells_region(cells):
    """The board cells of a chain, (row, column) pairs, as one region."""
    rows = [r for r, _ in cells]
    columns = [c for _, c in cells]
    x = e2e.CELL_X0 + min(columns) * e2e.CELL
    y = e2e.CELL_Y0 + min(rows) * e2e.CELL
    return [(x, y, (max(columns) - min(columns) + 1) * e2e.CELL,
             (max(rows) - min(rows) + 1) * e2e.CELL)]


# The digits of the counters on the chain screen (level 1, score 0, longest chain 3), each in the
# middle of its text box; the score's "0" in two parts that keep clear of the score icon, the
# chain's "3" on the longest-chain icon.
COUNTERS = [(69, 460, 16, 20), (78, 536, 7, 20), (74, 536, 4, 20), (70, 544, 4, 12),
            (66, 607, 16, 20)]


def missing_counters(compare, erase, work):
    """The chain screen's reference compares equal to itself, and unequal once its three HUD
    counters are erased."""
    reference = os.path.join(IMAGES, "chain_building.png")
    erased = os.path.join(work, "chain_building_without_counters.png")
    boxes = [",".join(str(v) for v in box) for box in COUNTERS]
    done = subprocess.run([erase, reference, erased] + boxes, capture_output=True, text=True)
    check(done.returncode == 0, "golden_erase failed: %s" % done.stderr.strip())
    same = subprocess.run([compare, reference, reference] + compare_args(HUD),
                          capture_output=True, text=True)
    check(same.returncode == 0, "the reference differs from itself: %s" % same.stdout.strip())
    loose = subprocess.run([compare, reference, erased], capture_output=True, text=True)
    print("without the strict regions the erased counters %s" %
          ("pass" if loose.returncode == 0 else "fail: " + loose.stdout.strip()))
    strict = subprocess.run([compare, reference, erased] + compare_args(HUD),
                            capture_output=True, text=True)
    check(strict.returncode == 1, "erasing the counters went unnoticed (exit %d): %s" %
          (strict.returncode, strict.stdout.strip()))
    print(strict.stdout.strip())


def compare_args(regions):
    args = []
    for region in regions:
        args += ["--strict", ",".join(str(v) for v in region)]
    return args


SCREENS = {f.__name__: f for f in (title, startup_reveal, chain, hint, first_lesson, pause, result, won, game_won,
                                   map_scrolled, popups, points, help_over_game, help_pages, options)}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--headless")
    parser.add_argument("--compare", required=True)
    parser.add_argument("--erase")
    parser.add_argument("--work", required=True)
    parser.add_argument("--regenerate", action="store_true")
    parser.add_argument("--window", help="WxH: play the screen on a window of that shape")
    parser.add_argument("screen", choices=sorted(SCREENS) + ["missing_counters"])
    args = parser.parse_args()
    suffix = "@" + args.window if args.window else ""
    work = os.path.join(args.work, args.screen + suffix)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    if args.screen == "missing_counters":
        try:
            check(args.erase, "missing_counters needs --erase")
            missing_counters(args.compare, args.erase, work)
        except Failure as failure:
            print("FAIL missing_counters: %s" % failure)
            return 1
        print("ok missing_counters")
        return 0
    if not args.headless:
        parser.error("--headless is needed for a screen")
    os.environ.setdefault("LP_NUM_THREADS", "2")
    game = e2e.Game(args.headless, None, work)
    if args.window:
        plain_run = game.run

        def run_on_window(script, frames, data_dir=None, extra=()):
            return plain_run(script, frames, data_dir, ["--window", args.window] + list(extra))
        game.run = run_on_window
    try:
        screen = SCREENS[args.screen](game)
        script, frames, shots, regions = screen[:4]
        if args.window:
            shots = [(frame, name + suffix) for frame, name in shots]
            regions = []
        extra = list(screen[4]) if len(screen) > 4 else []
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
            done = subprocess.run([args.compare, expected, actual] + compare_args(regions),
                                  capture_output=True, text=True)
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
