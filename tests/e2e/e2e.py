#!/usr/bin/env python3
"""End-to-end checks of the real game: drives tandrelle-headless with input scripts and reads its
JSON-lines trace. Each scenario is one CTest test:

    e2e.py --headless PROGRAM --assets FIXTURE_DIR --work SCRATCH_DIR SCENARIO

Screen positions are the game's design pixels at 1024 x 768 (origin top left).
"""

import argparse
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

# Title screen and the menu over a game (menu top 248, buttons 252 x 92 at x 387).
START = (513, 294)
CONTINUE = (513, 614)
# The title once a level is won: Continue takes Start's place, Levels is below Help; both open
# the level map.
TITLE_CONTINUE = START
TITLE_LEVELS = CONTINUE
RESUME = (513, 549)
# The pause button: (912, 595), 54 x 54.
PAUSE = (939, 622)
# The result dialogs at (141, 141): first button (434, 362), second (80, 362), 250 x 75 each.
DIALOG_FIRST = (141 + 434 + 125, 141 + 362 + 37)
DIALOG_SECOND = (141 + 80 + 125, 141 + 362 + 37)
# Cells: origin (92, 50), 56 pixels apart.
CELL_X0, CELL_Y0, CELL = 92, 50, 56
# Frames between two touch events: more than one 25 ms game cycle at 16 ms a frame.
STEP = 3
# Frames from a press on Start to a level surely being set up.
START_FRAME = 10

JOKER, FALLER = 16, 32

# The first level's lessons for a new player: a hand draws a chain of three (no balloon: the board
# plays and the clock runs) until the player's first chain, which brings the targets' balloon. Each
# comes once per player; Skip under the board sees them all for good.
FIRST_LESSONS = ["PlayHint", "TargetHint"]
# Frames between two dismissing taps, and where they land: left of the board, away from buttons.
HINT_GAP = 10
# Every lesson's key, and the store entry of a player who has seen them all (for a profile that
# starts past the first level, whose lessons would otherwise hold its clock).
LESSONS = ["ColorHint", "FallerHint", "JockerHint", "LevelsHint", "LongestChainHint", "NumberHint",
           "PlayHint", "TargetHint", "TimeHint", "ToolBarHint", "ToolsHint"] + \
          ["ToolHint%d" % i for i in range(7)]
SEEN_LESSONS = ["--set-store", "Mosswick.lessons=" + ",".join(LESSONS)]
HINT_TAP = (40, 400)


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Run:
    """One finished run of the program: exit code, output and the trace's events."""

    def __init__(self, code, stdout, stderr, events):
        self.code = code
        self.stdout = stdout
        self.stderr = stderr
        self.events = events

    def named(self, name):
        return [e for e in self.events if e.get("event") == name]

    def first(self, name):
        found = self.named(name)
        check(found, "no \"%s\" event in the trace\n%s" % (name, self.tail()))
        return found[0]

    def tail(self):
        lines = [json.dumps(e) for e in self.events[-15:]]
        return "last events:\n  " + "\n  ".join(lines) + "\nstderr tail:\n" + self.stderr[-1500:]


class Game:
    """Runs the headless program with the fixture assets."""

    def __init__(self, program, assets, work):
        self.program = program
        self.assets = assets
        self.work = work
        self.runs = 0

    def run(self, script, frames, data_dir=None, extra=()):
        self.runs += 1
        trace = os.path.join(self.work, "trace-%d.jsonl" % self.runs)
        script_path = os.path.join(self.work, "script-%d.txt" % self.runs)
        with open(script_path, "w") as f:
            f.write("\n".join(script) + "\n")
        # Without a fixture folder the program uses the assets the build made.
        args = [self.program] + (["--asset-dir", self.assets] if self.assets else [])
        args += ["--frames", str(frames), "--script", script_path, "--trace", trace]
        if data_dir is not None:
            args += ["--data-dir", data_dir]
        args += list(extra)
        done = subprocess.run(args, capture_output=True, text=True, timeout=900)
        events = []
        if os.path.exists(trace):
            with open(trace) as f:
                for number, line in enumerate(f, 1):
                    try:
                        events.append(json.loads(line))
                    except ValueError:
                        raise Failure("trace line %d is not JSON: %r" % (number, line))
        result = Run(done.returncode, done.stdout, done.stderr, events)
        check(done.returncode == 0, "exit code %d\n%s" % (done.returncode, result.tail()))
        for bad in ("AddressSanitizer", "LeakSanitizer", "runtime error:"):
            check(bad not in done.stderr, "sanitizer report:\n" + done.stderr[-3000:])
        return result


# What the engine and the game write when an asset is missing.
MISSING_ASSET = ("Unable to load image file", "cannot read", "no such asset", "cannot open")


def check_assets_complete(run):
    """The fixture must hold every file the game asked for."""
    missing = [line for line in run.stderr.splitlines() if any(m in line for m in MISSING_ASSET)]
    check(not missing, "the fixture lacks assets the game loads:\n  " + "\n  ".join(missing[:20]))


def tap(frame, point):
    return ["%d press %d %d" % (frame, point[0], point[1]),
            "%d release %d %d" % (frame + STEP, point[0], point[1])]


# Frames from the tap on Continue to the tap on the map.
MAP_GAP = 10


def map_level(level, next_level=None):
    """Where a level's button is on the map at 1024 x 768: the grid starts at (154, 96), eight
    72-pixel buttons a row, 92 apart, rows 100 apart, scrolled so that the next level's row is in
    the middle of the 520-pixel view (as far as the 50 levels' seven rows allow)."""
    next_level = next_level or level
    scroll = min(max((next_level - 1) // 8 * 100 + 50 - 260, 0), 7 * 100 - 6 - 520)
    return (154 + (level - 1) % 8 * 92 + 36, 96 + (level - 1) // 8 * 100 - scroll + 36)


def continued(frame, level):
    """Continue on the title, then the level to play next on the map; the level is set up at
    frame + MAP_GAP + STEP, when the finger lifts from the map."""
    return tap(frame, TITLE_CONTINUE) + tap(frame + MAP_GAP, map_level(level))


def centre(row, column):
    return (CELL_X0 + column * CELL + CELL // 2, CELL_Y0 + row * CELL + CELL // 2)


def board_of(event):
    rows, columns, cells = event["rows"], event["columns"], event["cells"]
    check(len(cells) == rows * columns, "board event with %d cells for %d x %d"
          % (len(cells), rows, columns))
    return [cells[r * columns:(r + 1) * columns] for r in range(rows)]


def longest_chain(board, budget=40000):
    """The longest chain the rules allow (same colour, jokers join any, 8 neighbours), found by a
    bounded depth-first search; a list of (row, column)."""
    rows, columns = len(board), len(board[0])
    best = []
    steps = [0]

    def joins(kind, chain_kind):
        if kind < 0 or kind == FALLER:
            return None
        if kind == JOKER:
            return chain_kind
        if chain_kind == JOKER or chain_kind == kind:
            return kind
        return None

    def walk(path, seen, chain_kind):
        nonlocal best
        steps[0] += 1
        if len(path) > len(best):
            best = list(path)
        if steps[0] > budget:
            return
        r, c = path[-1]
        for dr in (-1, 0, 1):
            for dc in (-1, 0, 1):
                nr, nc = r + dr, c + dc
                # Columns past 13 belong to the tool bar, not the board.
                if (dr or dc) and 0 <= nr < rows and 0 <= nc <= min(columns - 1, 13) \
                        and (nr, nc) not in seen:
                    kind = joins(board[nr][nc], chain_kind)
                    if kind is not None:
                        seen.add((nr, nc))
                        path.append((nr, nc))
                        walk(path, seen, kind)
                        path.pop()
                        seen.discard((nr, nc))

    for r in range(rows):
        for c in range(min(columns, 14)):
            kind = board[r][c]
            if kind >= 0 and kind != FALLER:
                steps[0] = 0
                walk([(r, c)], {(r, c)}, kind)
    return best


def chain_script(frame, chain):
    lines = ["%d press %d %d" % ((frame,) + centre(*chain[0]))]
    for i, cell in enumerate(chain[1:], 1):
        lines.append("%d move %d %d" % ((frame + i * STEP,) + centre(*cell)))
    end = frame + len(chain) * STEP
    lines.append("%d release %d %d" % ((end,) + centre(*chain[-1])))
    return lines, end


def skip_point(run):
    """Where the first lesson's Skip is on this window, in design pixels, as its hint says."""
    lesson = [e for e in run.named("hint") if e["key"] == "PlayHint"]
    check(lesson, "no first lesson to skip\n%s" % run.tail())
    return (lesson[0]["skipX"], lesson[0]["skipY"])


def started(game, data_dir=None, frames=400, extra=()):
    """A run that presses Start on the title screen and, when the first lesson comes, taps its
    Skip a moment later; returns it and its script."""
    script = tap(START_FRAME, START)
    run = game.run(script, frames, data_dir, extra)
    if run.named("hint"):
        script += tap(enter_frame(run) + HINT_GAP, skip_point(run))
        run = game.run(script, frames, data_dir, extra)
        # A kept data folder has seen the lesson in the first run: the replay shows none.
        check(run.named("lessons-skipped") or data_dir is not None,
              "Skip did not end the lessons\n%s" % run.tail())
    return run, script


def settled_board(game, script, frame, window=300, extra=()):
    """Runs the script with board dumps every 10 frames from frame on; returns the first full
    board (no empty field cell) and the frame from which a press on it is safe."""
    dumps = ["%d dump-board" % f for f in range(frame, frame + window, 10)]
    run = game.run(script + dumps, frame + window + 1, extra=extra)
    for event in run.named("board"):
        if event["frame"] >= frame and -1 not in event["cells"]:
            # Items that have just landed or appeared finish their five-cycle animation first.
            return run, board_of(event), event["frame"] + 12
    raise Failure("the board never settled after frame %d\n%s" % (frame, run.tail()))


def png_pixels(path):
    """The 8-bit RGB or RGBA pixels of a non-interlaced PNG: (width, height, channels, rows of
    bytes)."""
    with open(path, "rb") as f:
        data = f.read()
    check(data[:8] == b"\x89PNG\r\n\x1a\n", "%s is not a PNG" % path)
    pos, chunks, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    check(depth == 8 and colour in (2, 6) and not interlace, "unexpected PNG format %s" % (header,))
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                row[i] = (row[i] + left) & 0xff
            elif kind == 2:
                row[i] = (row[i] + up) & 0xff
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 0xff
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                guess = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                row[i] = (row[i] + guess) & 0xff
        rows.append(row)
        previous = row
    return width, height, channels, rows


def pixel(picture, x, y):
    width, height, channels, rows = picture
    return tuple(rows[y][x * channels:x * channels + 3])


def fixture_colour(name):
    """The solid colour make_fixture_assets gives the picture of that name."""
    h = 2166136261
    for c in name.encode():
        h = ((h ^ c) * 16777619) & 0xffffffff
    return (h >> 24, (h >> 16) & 0xff, (h >> 8) & 0xff)


def enter_frame(run):
    return run.first("enter-level")["frame"]


def play_frame(run):
    """The frame from which the entered level plays: after the tap on Skip, if any."""
    shown = len(run.named("hint"))
    return enter_frame(run) + (HINT_GAP * (shown + 1) if shown else 0)


# Scenarios ----------------------------------------------------------------------------------


def scenario_title_and_start(game):
    script = ["5 native isMenuShowing"] + tap(START_FRAME, START) + ["300 native isMenuShowing"]
    run = game.run(script, 400)
    check_assets_complete(run)
    answers = [e["answer"] for e in run.named("native") if e["name"] == "isMenuShowing"]
    check(answers == [1, 0], "isMenuShowing answered %s, wanted [1, 0]" % answers)
    menus = run.named("menu")
    check(menus and menus[0]["active"] == 1 and menus[0]["idle"] == 1,
          "the game did not open on the title screen: %s" % menus[:2])
    setup = run.first("level-setup")
    check(setup["level"] == 1 and setup["result"] == 1, "level set-up: %s" % setup)
    check(any(m["active"] == 0 for m in menus), "Start did not close the menu")
    entered = run.first("enter-level")
    check(entered["level"] == 1, "entered %s" % entered)
    board = board_of(run.named("board")[0])
    check(len(board) == 14 and len(board[0]) == 15, "fixture board is %d x %d"
          % (len(board), len(board[0])))
    inner = [board[r][c] for r in range(1, 13) for c in range(1, 14)]
    check(all(k in (0, 1, 2, 3, 4, 5, JOKER) for k in inner), "inner cells: %s" % inner)
    check(all(board[0][c] == -2 and board[13][c] == -2 for c in range(15)),
          "the border row is not outside the field")


def scenario_chain_scores(game):
    run, script = started(game)
    base = play_frame(run)
    run, board, frame = settled_board(game, script, base)
    chain = longest_chain(board)
    check(len(chain) >= 3, "no chain of three on the fixture board")
    moves, end = chain_script(frame, chain)
    run = game.run(script + moves, end + 120)
    chains = run.named("chain")
    check(len(chains) == 1, "wanted one chain event, got %s" % chains)
    n = len(chain)
    got = chains[0]
    check(got["length"] == n and got["points"] == n - 2 and got["score"] == n - 2,
          "chain of %d gave %s" % (n, got))
    kinds = {board[r][c] for r, c in chain} - {JOKER}
    check(got["kind"] in (kinds or {JOKER}), "chain kind %s for cells of %s" % (got["kind"], kinds))
    # A short drag (two cells) is dropped without points.
    run = game.run(script + chain_script(frame, chain[:2])[0], end + 120)
    check(not run.named("chain"), "a two-cell chain scored: %s" % run.named("chain"))


def play_until_won(game, moves_allowed=120):
    """Plays the fixture's level 1 by the longest chain each time until it is won; returns the
    final run and the whole script."""
    run, script = started(game)
    return play_on(game, script, play_frame(run), 1, moves_allowed)


def play_on(game, script, frame, wins, moves_allowed=120):
    """Extends the script by longest chains from frame on until the trace holds wins level wins;
    returns the final run and the whole script."""
    for _ in range(moves_allowed):
        run, board, press = settled_board(game, script, frame)
        if len(run.named("level-won")) >= wins:
            return run, script
        chain = longest_chain(board)
        check(len(chain) >= 3, "no chain left on the board at frame %d" % press)
        moves, end = chain_script(press, chain)
        script += moves
        frame = end + 30
    raise Failure("level not won after %d chains" % moves_allowed)


def scenario_win_level(game):
    run, script = play_until_won(game)
    check_assets_complete(run)
    filled = [e["index"] for e in run.named("target-filled")]
    check(len(filled) == 5 and all(0 <= i <= 4 for i in filled), "targets filled: %s" % filled)
    scores = [e["score"] for e in run.named("chain")]
    check(scores == sorted(scores) and scores[-1] >= 150,
          "the score did not grow to the five targets' 150 points: %s" % scores)
    won = run.first("level-won")["frame"]
    check(not run.named("level-failed"), "the level was also failed")
    saved = [e["text"] for e in run.named("profile-saved") if e["frame"] >= won]
    check(saved and saved[0].split(",")[2] == "2", "the win did not save level 2: %s" % saved)
    # The dialog's "Next Level" sets up level 2.
    next_frame = won + 60
    run = game.run(script + tap(next_frame, DIALOG_FIRST), next_frame + 200)
    levels = [e["level"] for e in run.named("level-setup")]
    check(levels == [1, 2], "level set-ups %s, wanted [1, 2]" % levels)
    # The same win on a kept data folder, then a restart: Continue goes on at level 2.
    data = os.path.join(game.work, "win-data")
    game.run(script, next_frame, data)
    run = game.run(continued(START_FRAME, 2), 400, data)
    setup = run.first("level-setup")
    check(setup["level"] == 2 and setup["result"] == 1, "Continue after the win set up %s" % setup)


def scenario_fail_on_time(game):
    run, script = started(game)
    base = play_frame(run)
    # 600 seconds at 16 ms a frame, and some.
    frames = base + 38500
    run = game.run(script, frames)
    failed = run.first("level-failed")
    times = [e["left"] for e in run.named("time")]
    check(times and times[-1] == 0, "the clock did not reach 0: %s" % times[-3:])
    check(times == sorted(times, reverse=True), "the clock went backwards")
    check(len(times) >= 600, "the clock ticked %d times" % len(times))
    check(not run.named("level-won"), "a level was won without a move")
    check(failed["frame"] >= run.named("time")[-1]["frame"], "failed before the clock ran out")


def scenario_pause_resume(game):
    run, script = started(game)
    base = play_frame(run) + 100
    pause_at, resume_at = base, base + 300
    script += tap(pause_at, PAUSE) + tap(resume_at, RESUME)
    run = game.run(script, resume_at + 200)
    menus = [e for e in run.named("menu") if e["frame"] >= pause_at]
    check(menus and menus[0]["active"] == 1 and menus[0]["idle"] == 0,
          "pausing did not show the menu over the game: %s" % menus)
    check(any(m["active"] == 0 and m["frame"] >= resume_at for m in menus),
          "Resume did not close the menu: %s" % menus)
    ticks = run.named("time")
    during = [t for t in ticks if pause_at + 20 < t["frame"] < resume_at]
    check(not during, "the clock ran while paused: %s" % during[:3])
    after = [t["left"] for t in ticks if t["frame"] > resume_at]
    before = [t["left"] for t in ticks if t["frame"] <= pause_at]
    check(after and before and after[0] == before[-1] - 1,
          "the clock did not go on from where it stopped: before %s after %s"
          % (before[-2:], after[:2]))


def scenario_back_key(game):
    run, script = started(game)
    back_at = play_frame(run) + 60
    script += ["%d back" % back_at, "%d native isMenuShowing" % (back_at + 10),
               "%d back" % (back_at + 30)]
    frames = back_at + 1000
    run = game.run(script, frames)
    menus = [e for e in run.named("menu") if e["frame"] >= back_at]
    check(menus and menus[0]["active"] == 1,
          "the back key during play did not open the menu: %s" % menus)
    answers = [e["answer"] for e in run.named("native") if e["name"] == "isMenuShowing"]
    check(answers == [1], "isMenuShowing after the back key: %s" % answers)
    # The second back key, on the title screen, ends the program early (and saves the profile).
    check("tandrelle-headless: %d frames" % (back_at + 30) in run.stdout,
          "the back key on the title screen did not quit: %r" % run.stdout)
    check(run.named("profile-saved"), "quitting did not save the profile")


def scenario_native_back_to_menu(game):
    run, script = started(game)
    at = play_frame(run) + 60
    script += ["%d native backToMenu" % at, "%d native backToMenu" % (at + 20),
               "%d native isMenuShowing" % (at + 30)]
    run = game.run(script, at + 100)
    menus = [e for e in run.named("menu") if e["frame"] >= at]
    check(menus and menus[0]["active"] == 1, "backToMenu did not open the menu: %s" % menus)
    answers = [e["answer"] for e in run.named("native") if e["name"] == "isMenuShowing"]
    check(answers == [1], "isMenuShowing after backToMenu: %s" % answers)
    check("tandrelle-headless: %d frames" % (at + 100) in run.stdout,
          "backToMenu on the title screen ended the game: %r" % run.stdout)


def scenario_continue_after_restart(game):
    data = os.path.join(game.work, "continue-data")
    shutil.rmtree(data, ignore_errors=True)
    # First launch: progress at level 3 with 120 points, sound and music on.
    first = game.run(["100 native quit"], 200, data,
                     extra=["--set-store", "Mosswick=1,1,3,120,5,3", "--dump-store"])
    check("Mosswick=1,1,3,120,5,3" in first.stdout,
          "the profile was not kept across the first run: %r" % first.stdout)
    # Second launch on the same data: Continue opens the map, whose level 3 starts with the
    # stored score.
    _, script, controls = map_opened(game, data, TITLE_CONTINUE)
    script += tap(MAP_FRAME + 10, middle(controls["level-3"]))
    second = game.run(script, 400, data, extra=["--dump-store"])
    setup = second.first("level-setup")
    check(setup["level"] == 3 and setup["result"] == 1, "Continue set up %s" % setup)
    check(second.first("enter-level")["level"] == 3, "Continue entered another level")
    check("Mosswick=1,1,3,120,5,3" in second.stdout,
          "the restarted game lost the profile: %r" % second.stdout)


# Frames from a tap on the title to the map surely laid out.
MAP_FRAME = START_FRAME + 20


def controls_at(run, frame):
    """The controls of the layout dumped at the frame."""
    found = [e for e in run.named("layout") if e["frame"] == frame]
    check(found, "no layout dumped at frame %d\n%s" % (frame, run.tail()))
    return found[0]["controls"]


def middle(rect):
    return (rect[0] + rect[2] // 2, rect[1] + rect[3] // 2)


def map_opened(game, data, through, extra=()):
    """Taps through (a title button) and returns the run, its script and the map's controls."""
    script = tap(START_FRAME, through) + ["%d dump-layout" % MAP_FRAME]
    run = game.run(script, MAP_FRAME + 10, data, extra=extra)
    check([e for e in run.named("level-map") if e["frame"] >= START_FRAME],
          "the title's button did not open the level map\n%s" % run.tail())
    return run, script, controls_at(run, MAP_FRAME)


def scenario_stored_level_past_the_last(game):
    # Level 50 won: the stored level is 51, past the pack's last.
    store = ["--set-store", "Mosswick=1,1,51,10,3,50"]
    run, script, controls = map_opened(game, None, CONTINUE, store)
    check("level-50" in controls and "map-back" in controls,
          "the map of a finished pack lacks its last level or its back button: %s" % controls)
    # The back key leaves the map for the title, which still answers.
    back_at = MAP_FRAME + 10
    script += ["%d back" % back_at, "%d dump-layout" % (back_at + 10)]
    script += tap(back_at + 20, TITLE_CONTINUE) + ["%d dump-layout" % (back_at + 40)]
    run = game.run(script, back_at + 50, extra=store)
    title = controls_at(run, back_at + 10)
    check("continue" in title and "levels" in title, "the back key left no title: %s" % title)
    check(len([e for e in run.named("level-map") if e["frame"] > back_at]) == 1,
          "Continue on the title did not open the map again\n%s" % run.tail())
    # Every level of a finished pack is open to play again.
    last = middle(controls_at(run, back_at + 40)["level-50"])
    script += tap(back_at + 50, last)
    run = game.run(script, back_at + 150, extra=store + ["--dump-store"])
    # (The fixture's small pack has no level 50 to load: the set-up is asked for, and fails.)
    setup = run.first("level-setup")
    check(setup["level"] == 50, "the map's level 50 set up %s" % setup)
    check("Mosswick=1,1,51," in run.stdout, "replaying level 50 changed the stored level: %r"
          % run.stdout)


def scenario_map_keeps_progress(game):
    # Level 7 to play next: neither the title's play path nor a level chosen on the map may
    # lower it, whatever is tapped.
    store = ["--set-store", "Mosswick=1,1,7,120,5,7", "--dump-store"]
    for through, level in ((TITLE_CONTINUE, 1), (TITLE_LEVELS, 7), (TITLE_CONTINUE, 4)):
        run, script, controls = map_opened(game, None, through, store)
        script += tap(MAP_FRAME + 10, middle(controls["level-%d" % level]))
        script += ["%d native quit" % (MAP_FRAME + 100)]
        run = game.run(script, MAP_FRAME + 200, extra=store)
        setup = run.first("level-setup")
        check(setup["level"] == level, "the map's level %d set up %s" % (level, setup))
        check("Mosswick=1,1,7,120," in run.stdout,
              "playing level %d from the map lost progress: %r" % (level, run.stdout))
    # A locked level does nothing.
    run, script, controls = map_opened(game, None, TITLE_LEVELS, store)
    script += tap(MAP_FRAME + 10, middle(controls["level-8"]))
    run = game.run(script, MAP_FRAME + 100, extra=store)
    check(not run.named("level-setup"), "a locked level was set up: %s" % run.named("level-setup"))


def scenario_damaged_store(game):
    data = os.path.join(game.work, "damaged-data")
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    with open(os.path.join(data, "store.kv"), "wb") as f:
        f.write(b"\x00\xff garbage \x01\x02 not a store\n\xfe")
    run, _ = started(game, data)
    setup = run.first("level-setup")
    check(setup["level"] == 1 and setup["result"] == 1, "level set-up on a damaged store: %s"
          % setup)
    check(run.named("profile-saved"), "no profile saved over the damaged store")
    # Profile texts that do not parse (or overflow) fall back to the defaults, never a crash.
    for text in ("abc", "1,1,99999999999999999999,5", ",,,,,", "1,1,-7,-9,0,0"):
        run = game.run(tap(START_FRAME, START), 300, None, extra=["--set-store", "Mosswick=" + text])
        check(run.named("level-setup"), "no level set up with the stored text %r" % text)


def hold_unreadable(path):
    """Makes the store file at path unreadable to the game and keeps its bytes and time: no
    permission to read it, or, for root, whom permissions do not bind, a FIFO in its place."""
    if os.geteuid() != 0:
        os.chmod(path, 0)
    else:
        os.rename(path, path + ".held")
        os.mkfifo(path)


def make_readable(path):
    if os.geteuid() != 0:
        os.chmod(path, 0o644)
    else:
        os.remove(path)
        os.rename(path + ".held", path)


def scenario_progress_beside_an_unreadable_store(fixture_game):
    # The shipped pack, which has the levels the progress is at.
    game = Game(fixture_game.program, None, fixture_game.work)
    data = os.path.join(game.work, "unreadable-data")
    shutil.rmtree(data, ignore_errors=True)
    store = os.path.join(data, "store.kv")
    level_7, level_12 = "Mosswick=1,1,7,700,5,7", "Mosswick=1,1,12,1200,5,12"
    game.run(["100 native quit"], 200, data, extra=["--set-store", level_7])
    hold_unreadable(store)
    beside = game.run(["100 native quit"], 200, data, extra=["--set-store", level_12])
    check("saves to %s.fallback" % store in beside.stderr,
          "the run on an unreadable store did not save beside it: %r" % beside.stderr)
    again = game.run(continued(START_FRAME, 12), 400, data)
    check(again.first("level-setup") == {"frame": START_FRAME + MAP_GAP + STEP,
                                         "event": "level-setup",
                                         "level": 12, "result": 1},
          "the next run did not go on from the fallback: %s" % again.first("level-setup"))

    make_readable(store)
    readable = game.run(continued(START_FRAME, 12), 400, data)
    setup = readable.first("level-setup")
    check(setup["level"] == 12 and setup["result"] == 1,
          "with the store readable again the game went back to %s\n%s"
          % (setup, readable.stderr[-1500:]))
    check("store.kv.fallback" in readable.stderr and "is newer than" in readable.stderr,
          "no line said the newer fallback was chosen: %r" % readable.stderr)
    check(readable.named("profile-saved"), "no profile saved on level 12")
    # The progress is back in the store file; the older one is kept aside, nothing else is left.
    check(sorted(os.listdir(data)) == ["store.kv", "store.kv.older-1"],
          "files left: %s" % sorted(os.listdir(data)))
    dumped = game.run(["100 native quit"], 200, data, extra=["--dump-store"])
    check("Mosswick=1,1,12," in dumped.stdout, "the store file holds %r" % dumped.stdout)
    with open(store + ".older-1") as f:
        check(level_7 in f.read(), "the older progress was not kept")


# Where the notice banner lies on the title screen (design pixels), and a point on it.
NOTICE_TOP, NOTICE_BOTTOM = 662, 754
NOTICE_TAP = (300, 708)


def damaged_pack(game, name, damage):
    """A folder holding the fixture's pack with damage(text) applied, searched before the
    fixture."""
    folder = os.path.join(game.work, name)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(game.assets, "default.zvt"), "rb") as f:
        text = f.read()
    with open(os.path.join(folder, "default.zvt"), "wb") as f:
        f.write(damage(text))
    return ["--asset-dir", folder, "--asset-dir", game.assets]


def scenario_damaged_level_pack(game):
    """A level that cannot be read: the title screen comes back with a notice that says so, the
    log quotes the bad bytes escaped and cut short, and the saved progress stays as it was; a tap
    on the notice takes it away and reaches nothing else."""
    saved = "Mosswick=1,1,3,120,5,3"
    raw = b"\x1b[31m\x00\xff" + b"\x07" * 200
    # Level 3's first cell code is replaced by raw bytes; levels 1 and 2 stay intact.
    section = b"268435203\n6 10 14 15\n0"
    cell_damaged = damaged_pack(game, "cells-damaged",
                                lambda text: text.replace(section, section[:-1] + raw))
    header_damaged = damaged_pack(game, "header-damaged", lambda text: raw + text)
    programs = game.assets
    game.assets = None
    try:
        replay = tap(START_FRAME, TITLE_CONTINUE) + tap(START_FRAME + MAP_GAP, map_level(1, 3))
        for name, pack, first, level in (
                ("Continue on a damaged level 3", cell_damaged, continued(START_FRAME, 3), 3),
                ("Level 1 on a damaged header", header_damaged, replay, 1)):
            data = os.path.join(game.work, "data-" + name.split()[0])
            shutil.rmtree(data, ignore_errors=True)
            tap_at = START_FRAME + 40
            script = first + tap(tap_at, NOTICE_TAP) + \
                ["%d native isMenuShowing" % (tap_at + 20)]
            run = game.run(script, tap_at + 60, data,
                           extra=pack + ["--set-store", saved, "--dump-store"])
            notices = run.named("notice")
            wanted = "The level pack is damaged: level %d cannot be loaded" % level
            check([e["text"] for e in notices] == [wanted],
                  "%s: notices %s\n%s" % (name, notices, run.tail()))
            setup = run.first("level-setup")
            check(setup["result"] == 0, "%s: the level was set up: %s" % (name, setup))
            check(not run.named("enter-level"), "%s: a level was entered" % name)
            dismissed = run.named("notice-dismissed")
            check([e["text"] for e in dismissed] == [wanted] and dismissed[0]["frame"] == tap_at,
                  "%s: the tap did not take the notice away: %s" % (name, dismissed))
            answers = [e["answer"] for e in run.named("native") if e["name"] == "isMenuShowing"]
            check(answers == [1], "%s: not on the title screen after the tap on the notice: %s"
                  % (name, answers))
            check(saved in run.stdout, "%s: the saved progress changed: %r" % (name, run.stdout))
            errors = [line for line in run.stderr.splitlines() if "scene file" in line]
            check(len(errors) == 1 and "\\x1B[31m\\x00\\xFF\\x07" in errors[0]
                  and '..."' in errors[0] and len(errors[0]) < 200,
                  "%s: the log line is not an escaped excerpt: %r" % (name, errors))
            check("\x1b" not in run.stderr and "\x07" not in run.stderr,
                  "%s: raw bytes reached the log" % name)
    finally:
        game.assets = programs


def scenario_bad_script(game):
    for bad in ("10 press 5", "x press 1 2", "10 jump", "10 native fly", "10 back now",
                "10 window 0x5", "10 window 400", "10 window 9000x400", "10 dump-layout now"):
        path = os.path.join(game.work, "bad.txt")
        with open(path, "w") as f:
            f.write("# fine\n\n1 back\n" + bad + "\n")
        done = subprocess.run([game.program, "--script", path], capture_output=True, text=True,
                              timeout=60)
        check(done.returncode == 2, "script %r exit %d" % (bad, done.returncode))
        check("line 4" in done.stderr, "script %r: no line number in %r" % (bad, done.stderr))


def scenario_same_seed_same_run(game):
    script = tap(START_FRAME, START) + ["200 dump-board", "260 press 400 300",
                                        "263 move 456 300", "266 release 456 300",
                                        "380 dump-board"]
    first = game.run(script, 400, extra=["--seed", "1800000000"])
    second = game.run(script, 400, extra=["--seed", "1800000000"])
    check(first.events == second.events, "two runs with one seed differ")
    other = game.run(script, 400, extra=["--seed", "1800000777"])
    check(other.named("board")[0]["cells"] != first.named("board")[0]["cells"],
          "another seed gave the same board")


def first_chain_run(game, extra=()):
    """A new player's first level: Start, then the longest chain on the settled board while the
    hand shows one; returns the run (lasting a while after the chain), its script and the chain.
    Every replay is a new player's launch."""
    script = tap(START_FRAME, START)
    run = game.run(script, 300, extra=extra)
    dumps = ["%d dump-board" % f for f in range(enter_frame(run), enter_frame(run) + 300, 10)]
    boards = [e for e in game.run(script + dumps, enter_frame(run) + 301, extra=extra)
              .named("board") if -1 not in e["cells"]]
    check(boards, "the first board never settled")
    chain = longest_chain(board_of(boards[0]))
    check(len(chain) >= 4, "no chain of four on the fixture board")
    # Two seconds into the level, so that the clock has ticked while the hand showed.
    moves, end = chain_script(max(boards[0]["frame"] + 12, enter_frame(run) + 130), chain)
    script += moves
    return game.run(script, end + 200, extra=extra), script, chain


def scenario_first_lessons(game):
    """The first level teaches by doing: the hand's lesson comes as the level starts without a
    balloon (the clock runs, the board takes a chain); the first chain brings the targets' balloon
    and no other (the longest-chain one waits); a tap takes it away; a new launch of the same
    player shows neither again."""
    run, script, chain = first_chain_run(game)
    enter = enter_frame(run)
    hints = run.named("hint")
    keys = [e["key"] for e in hints]
    check(keys == FIRST_LESSONS, "the first level's lessons went %s, wanted %s"
          % (keys, FIRST_LESSONS))
    check(hints[0]["frame"] == enter, "the hand came at frame %d, the level at %d"
          % (hints[0]["frame"], enter))
    chains = run.named("chain")
    check(len(chains) == 1 and chains[0]["length"] == len(chain),
          "the chain drawn during the hand's lesson gave %s" % chains)
    ticks = [t for t in run.named("time") if t["frame"] < chains[0]["frame"]]
    check(ticks, "the clock stood still while the hand showed a chain")
    # Once the chain's sparkles and points have settled: 40 game cycles of 25 ms.
    check(chains[0]["frame"] + 40 <= hints[1]["frame"] <= chains[0]["frame"] + 90,
          "the targets' balloon came at frame %d, the chain at %d"
          % (hints[1]["frame"], chains[0]["frame"]))
    # The balloon holds the clock until a tap takes it away.
    shown = hints[1]["frame"]
    held = [t for t in run.named("time") if shown + 5 < t["frame"]]
    check(not held, "the clock ran under the targets' balloon: %s" % held[:2])
    script += tap(shown + HINT_GAP, HINT_TAP)
    data_dir = tempfile.mkdtemp(dir=game.work)
    run = game.run(script, shown + 200, data_dir)
    check([t for t in run.named("time") if t["frame"] > shown + HINT_GAP],
          "the clock did not go on after the balloon was tapped away")
    # Seen once per player, not once per launch.
    again = game.run(tap(START_FRAME, START), 400, data_dir)
    check(not [e for e in again.named("hint") if e["key"] in FIRST_LESSONS],
          "a new launch showed the first lessons again: %s" % again.named("hint"))


def scenario_skip_lessons(game):
    """Skip under the board ends the hand's lesson for good: no balloon after the first chain, and
    none in a later launch."""
    script = tap(START_FRAME, START)
    run = game.run(script, 300)
    script += tap(enter_frame(run) + HINT_GAP, skip_point(run))
    run = game.run(script, 400)
    check(run.named("lessons-skipped"), "a tap on Skip did not skip the lessons\n%s" % run.tail())
    run, board, frame = settled_board(game, script, play_frame(run))
    moves, end = chain_script(frame, longest_chain(board))
    data_dir = tempfile.mkdtemp(dir=game.work)
    run = game.run(script + moves, end + 120, data_dir)
    check(run.named("chain") and [e["key"] for e in run.named("hint")] == ["PlayHint"],
          "after Skip the first chain brought %s" % run.named("hint"))
    again = game.run(tap(START_FRAME, START), 400, data_dir)
    check(not again.named("hint"), "a launch after Skip showed %s" % again.named("hint"))


# What a result dialog draws in the fixture's solid colours: the corners of its panel picture (at
# (141, 141), 742 x 486, clear of texts, buttons and a chain's particles), and the centres of its
# two buttons' icons.
DIALOG_PARTS = [("panel.png", point) for point in ((150, 150), (873, 150), (150, 617), (873, 617))]
DIALOG_PARTS += [("button_cancel.png", (259, 540)), ("button_ok.png", (613, 540))]


def dialog_parts_shown(picture):
    """For each part of DIALOG_PARTS, whether the screenshot shows it, fully opaque."""
    return [pixel(picture, x, y) == fixture_colour(name) for name, (x, y) in DIALOG_PARTS]


def scenario_late_chain_after_win(game):
    """The chain that fills the last target decides the level: a chain dragged while that target
    sinks away takes nothing from the board, and the won level shows its whole panel over a full
    board."""
    run, script = play_until_won(game)
    filled = run.named("target-filled")[-1]["frame"]
    won = run.first("level-won")["frame"]
    run = game.run(script + ["%d dump-board" % (filled + 12)], filled + 13)
    late = longest_chain(board_of(run.named("board")[-1]))[:4]
    check(len(late) >= 3, "no chain of three on the board after the last target filled")
    moves, end = chain_script(filled + 15, late)
    check(end < won, "the late chain ends at frame %d, after the win at %d" % (end, won))
    shot = os.path.join(game.work, "won.png")
    run = game.run(script + moves + ["%d dump-board" % (won + 100)], won + 101,
                   extra=["--screenshot", "%d:%s" % (won + 90, shot)])
    late_chains = [e for e in run.named("chain") if e["frame"] > filled]
    check(not late_chains, "a chain scored after the last target filled: %s" % late_chains)
    check(run.first("level-won")["frame"] == won, "the late drag moved the win")
    board = run.named("board")[-1]
    empty = [i for i, kind in enumerate(board["cells"]) if kind == -1]
    check(not empty, "the won board has empty field cells at %s" % empty)
    shown = dialog_parts_shown(png_pixels(shot))
    check(all(shown), "the \"Level completed\" dialog is not whole: %s" % shown)


def scenario_dialog_closes_with_level(game):
    """Lose a level, leave its dialog with the back key and continue: the new level shows no
    dialog, and a press where "Exit to Menu" stood plays on."""
    data = os.path.join(game.work, "dialog-data")
    shutil.rmtree(data, ignore_errors=True)
    profile = ["--set-store", "Mosswick=1,0,2,100,3,1"] + SEEN_LESSONS
    # 600 seconds of clock after the start-up, and some.
    script = continued(START_FRAME, 2)
    run = game.run(script, 38500, data, extra=profile)
    failed = run.first("level-failed")["frame"]
    back = failed + 60
    script += ["%d back" % back] + continued(back + 30, 2)
    run = game.run(script, back + 300, data, extra=profile)
    entered = [e["frame"] for e in run.named("enter-level") if e["frame"] > back]
    check(entered, "Continue after the back key did not start the level again\n%s" % run.tail())
    press = entered[0] + 30
    shot = os.path.join(game.work, "after.png")
    script += tap(press, DIALOG_SECOND)
    run = game.run(script, press + 60, data,
                   extra=profile + ["--screenshot", "%d:%s" % (press - 5, shot)])
    shown = dialog_parts_shown(png_pixels(shot))
    check(not any(shown), "the failed level's dialog shows over the new one: %s" % shown)
    menus = [e for e in run.named("menu") if e["frame"] >= press and e["active"] == 1]
    check(not menus, "a press on the new board left for the menu: %s" % menus)
    setups = [e["level"] for e in run.named("level-setup")]
    check(setups == [2, 2], "level set-ups %s, wanted [2, 2]" % setups)


# The title menu's Options and Help buttons, and inside their panels the Back and page buttons.
OPTIONS = (513, 404)
HELP = (513, 514)
OPTIONS_BACK = (506, 591)
HELP_BACK = (512, 599)
HELP_PAGE = (879, 157)


def scenario_no_missing_assets(game):
    """With the assets the build made, the title screen, options, both help pages and two levels
    ask for no file that is missing."""
    game.assets = None
    script = []
    for frame, point in ((10, OPTIONS), (60, OPTIONS_BACK), (110, HELP), (160, HELP_PAGE),
                         (210, HELP_PAGE), (260, HELP_BACK)):
        script += tap(frame, point)
    start = 320
    script += tap(start, START)
    run = game.run(script, start + 400)
    frame = start + 300
    if run.named("hint"):
        shown_at = [e["frame"] for e in run.named("hint")][0]
        script += tap(shown_at + HINT_GAP, skip_point(run))
        frame = shown_at + HINT_GAP * 2
    run, script = play_on(game, script, frame, 1)
    won = run.named("level-won")[0]["frame"]
    script += tap(won + 60, DIALOG_FIRST)
    run, script = play_on(game, script, won + 200, 2)
    levels = [e["level"] for e in run.named("level-setup")]
    check(levels[:2] == [1, 2], "level set-ups %s, wanted 1 then 2" % levels)
    missing = sorted({e["file"] for e in run.named("asset-missing")})
    check(not missing, "files the game asked for are missing: %s" % ", ".join(missing))

def png_size(path):
    """The width and height in a PNG's header."""
    with open(path, "rb") as f:
        head = f.read(24)
    check(head[:8] == b"\x89PNG\r\n\x1a\n", "%s is not a PNG" % path)
    return struct.unpack(">II", head[16:24])


# Window shapes players have: 16:9, a phone's 19.5:9, the design's own 4:3.
# Wide screens, the design's own shape, and phones held upright.
WINDOWS = [(1920, 1080), (2340, 1080), (1024, 768), (1080, 2340), (390, 844)]
PAUSE_PICTURE = "pause.png"
SIDEWAYS, UPRIGHT = ["--window", "844x390"], ["--window", "390x844"]


def overlaps(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def scenario_window_sizes(game):
    """At 16:9, 19.5:9, 4:3 and upright the screenshots are the window's size and show what the
    layout traces: every field cell and the pause button (a finger's size, on the window, off the
    board) where it says, and the first lesson's hand before its Skip is tapped where the lesson
    says it is (shots kept in the work folder)."""
    fixture = lambda name: pixel(png_pixels(os.path.join(game.assets, "images", name)), 0, 0)
    items = {fixture("item%d.png" % n) for n in range(1, 7)} | {fixture("item_jocker.png")}
    pause = fixture(PAUSE_PICTURE)
    close = lambda a, b: all(abs(p - q) <= 6 for p, q in zip(a, b))
    for width, height in WINDOWS:
        name = "%dx%d" % (width, height)
        extra = ["--window", name]
        run, script = started(game, extra=extra)
        board_frame = play_frame(run) + 60
        shots = [(enter_frame(run) + 5, os.path.join(game.work, "window-%s-lesson.png" % name)),
                 (board_frame, os.path.join(game.work, "window-%s-board.png" % name))]
        for frame, path in shots:
            extra += ["--screenshot", "%d:%s" % (frame, path)]
        shown = game.run(script + ["%d dump-layout" % board_frame], board_frame + 1, extra=extra)
        check([e["key"] for e in shown.named("hint")] == ["PlayHint"],
              "%s: the lessons went %s" % (name, [e["key"] for e in shown.named("hint")]))
        for frame, path in shots:
            check(png_size(path) == (width, height), "%s is %s" % (path, png_size(path)))
        layout = shown.first("layout")
        check(layout["window"] == [width, height], "%s: layout of %s" % (name, layout["window"]))
        cells = {(r, c): (x, y, w, h) for c, r, x, y, w, h in layout["cells"]}
        check(sorted(cells) == [(r, c) for r in range(1, 13) for c in range(1, 14)],
              "%s: the layout's cells are %s" % (name, sorted(cells)))
        board = png_pixels(shots[-1][1])
        hidden = [rc for rc, (x, y, w, h) in sorted(cells.items())
                  if not any(close(pixel(board, x + w // 2, y + h // 2), k) for k in items)]
        check(not hidden, "%s: field cells not on screen: %s; see %s" % (name, hidden, shots[-1][1]))
        button = layout["controls"].get("pause")
        check(button, "%s: no pause button in the layout: %s" % (name, layout["controls"]))
        x, y, w, h = button
        check(w >= 44 and h >= 44 and x >= 0 and y >= 0 and x + w <= width and y + h <= height,
              "%s: the pause button at %s" % (name, button))
        check(not any(overlaps(button, cell) for cell in cells.values()),
              "%s: the pause button %s covers the board" % (name, button))
        check(close(pixel(board, x + w // 2, y + h // 2), pause),
              "%s: the pause button is not on screen; see %s" % (name, shots[-1][1]))


def scenario_upright_plays(game):
    """Held upright a phone plays: Start, the tutorial and a chain go in by design pixels."""
    run, script = started(game, extra=UPRIGHT)
    check(run.first("enter-level")["level"] == 1, "upright: level 1 was not entered")
    run, board, frame = settled_board(game, script, play_frame(run), extra=UPRIGHT)
    chain = longest_chain(board)
    moves, end = chain_script(frame, chain)
    run = game.run(script + moves, end + 120, extra=UPRIGHT)
    lengths = [e["length"] for e in run.named("chain")]
    check(lengths == [len(chain)], "upright: a chain of %d gave %s" % (len(chain), lengths))


def scenario_window_pixel_touches(game):
    """With --touch window a script speaks window pixels: a tap where the traced layout shows
    Start starts the level on a sideways phone, and the same numbers as design pixels do not."""
    title = game.run(["5 dump-layout"], 6, extra=SIDEWAYS)
    x, y, w, h = title.first("layout")["controls"]["start"]
    at = (x + w // 2, y + h // 2)
    check(at != START, "Start shows at its design point %s on a sideways phone" % (at,))
    started_run = game.run(tap(START_FRAME, at), 120, extra=SIDEWAYS + ["--touch", "window"])
    check(started_run.named("enter-level"), "a window-pixel tap on Start at %s did not start: %s"
          % (at, started_run.tail()))
    missed = game.run(tap(START_FRAME, at), 120, extra=SIDEWAYS)
    check(not missed.named("enter-level"), "design pixels %s started the level" % (at,))


def scenario_turn_to_upright(game):
    """A phone turned from sideways to upright while a finger holds a chain: the chain is taken
    whole, the level goes on and its clock counts on from where it was."""
    run, script = started(game, extra=SIDEWAYS)
    run, board, settled = settled_board(game, script, play_frame(run), extra=SIDEWAYS)
    chain = longest_chain(board)
    check(len(chain) >= 4, "no chain of four on the fixture board")
    # A few seconds of the clock first.
    frame = settled + 250
    half = len(chain) // 2
    turn = frame + half * STEP + 1
    # The moves after the turn go out once the turned screen has been drawn.
    later = lambda i: frame + i * STEP + (4 * STEP if i >= half else 0)
    moves = ["%d press %d %d" % ((frame,) + centre(*chain[0]))]
    moves += ["%d move %d %d" % ((later(i),) + centre(*cell)) for i, cell in enumerate(chain)][1:]
    end = later(len(chain) - 1) + STEP
    moves += ["%d release %d %d" % ((end,) + centre(*chain[-1])),
              "%d window 390x844" % turn, "%d dump-layout" % (end + 5)]
    # A long chain brings a balloon that holds the clock until a tap takes it away.
    moves += tap(end + 20, HINT_TAP)
    shot = os.path.join(game.work, "turned.png")
    run = game.run(script + moves, end + 400,
                   extra=SIDEWAYS + ["--screenshot", "%d:%s" % (end + 60, shot)])
    lengths = [e["length"] for e in run.named("chain")]
    check(lengths == [len(chain)], "a chain of %d held across the turn gave %s; see %s"
          % (len(chain), lengths, shot))
    check(run.first("layout")["window"] == [390, 844], "the layout after the turn: %s"
          % run.first("layout")["window"])
    check(png_size(shot) == (390, 844), "the turned screenshot is %s" % (png_size(shot),))
    check([e["level"] for e in run.named("enter-level")] == [1] and not run.named("level-failed"),
          "the turn changed the level: %s" % run.named("enter-level"))
    ticks = run.named("time")
    left = [e["left"] for e in ticks]
    before = [e for e in ticks if e["frame"] < turn]
    check(len(before) >= 3 and len(ticks) - len(before) >= 3 and
          left == list(range(left[0], left[0] - len(left), -1)),
          "the clock across the turn (at frame %d): %s" % (turn, ticks))



LEVELS = 50


def levels_text(pairs):
    """The per-level record's stored text of these "stars:score" pairs, level 1 first."""
    return "1;" + ",".join(pairs)


def progress_of(game, data, extra=()):
    """The trace's progress line of a launch on the data folder, and the run."""
    run = game.run(["1 dump-progress"], 3, data, extra=list(extra) + ["--dump-store"])
    progress = run.first("progress")
    check(len(progress["stars"]) == LEVELS and len(progress["best"]) == LEVELS,
          "progress line of %d and %d levels" % (len(progress["stars"]), len(progress["best"])))
    return progress, run


def autoplayed(game, level_range, data, thresholds, extra=()):
    """The autoplayer's lines for the range of the built pack, with these star thresholds."""
    stars_dir = os.path.join(game.work, "stars-assets")
    os.makedirs(stars_dir, exist_ok=True)
    with open(os.path.join(stars_dir, "default.stars"), "w") as f:
        f.write("# LEVEL TWO THREE\n" + thresholds)
    done = subprocess.run([game.program, "--autoplay", level_range, "--asset-dir", stars_dir,
                           "--data-dir", data] + list(extra),
                          capture_output=True, text=True, timeout=900)
    check(done.returncode == 0, "--autoplay %s: exit %d\n%s"
          % (level_range, done.returncode, done.stderr[-1500:]))
    return [json.loads(line) for line in done.stdout.splitlines()]


def scenario_level_progress(game):
    # Won levels: their stars from the thresholds, their points as the best score, the level
    # after them unlocked.
    data = os.path.join(game.work, "won-data")
    shutil.rmtree(data, ignore_errors=True)
    lines = autoplayed(game, "1-2", data, "1 1 1000000000\n2 1 1\n")
    check([line["stars"] for line in lines] == [2, 3], "the wins' stars: %s" % lines)
    progress, run = progress_of(game, data)
    check(progress["unlocked"] == 3, "unlocked after two wins: %s" % progress["unlocked"])
    check(progress["stars"] == [2, 3] + [0] * (LEVELS - 2), "stars: %s" % progress["stars"])
    scores = [line["score"] for line in lines]
    check(progress["best"] == scores + [0] * (LEVELS - 2),
          "best %s for the wins' scores %s" % (progress["best"][:3], scores))
    check("Mosswick=1,1,3," in run.stdout and "Mosswick.levels=1;2:" in run.stdout,
          "the store holds %r" % run.stdout)

    # A worse replay keeps the better record; the line has the stars of this win.
    data = os.path.join(game.work, "replay-data")
    shutil.rmtree(data, ignore_errors=True)
    record = levels_text(["3:999999"])
    lines = autoplayed(game, "1-1", data, "1 1 1000000000\n",
                       extra=["--set-store", "Mosswick.levels=" + record])
    check(lines[0]["won"] and lines[0]["stars"] == 2, "the replay's line: %s" % lines)
    progress, _ = progress_of(game, data)
    check(progress["stars"][0] == 3 and progress["best"][0] == 999999,
          "the replay lowered level 1 to %s stars, best %s"
          % (progress["stars"][0], progress["best"][0]))

    # A store of an older build: the levels before the stored one count as won with one star.
    progress, run = progress_of(game, None, ["--set-store", "Mosswick=1,1,4,120,5,3"])
    check(progress["unlocked"] == 4 and progress["stars"] == [1, 1, 1] + [0] * (LEVELS - 3)
          and progress["best"] == [0] * LEVELS, "an old store opened as %s" % progress)
    check("Mosswick=1,1,4,120,5,3\n" in run.stdout, "the six fields changed: %r" % run.stdout)

    # A damaged record says so and costs none of the six fields' progress.
    for bad in ("garbage", levels_text(["3:500", "9:9"]), levels_text(["0:5"]), ""):
        progress, run = progress_of(game, None, ["--set-store", "Mosswick=1,1,3,400,6,2",
                                                 "--set-store", "Mosswick.levels=" + bad])
        check("the level record is damaged" in run.stderr, "no word of the damaged record %r"
              % bad)
        check(progress["stars"][1:] == [1] + [0] * (LEVELS - 2) and progress["unlocked"] == 3,
              "the damaged record %r opened as %s" % (bad, progress))
        check("Mosswick=1,1,3,400,6,2\n" in run.stdout, "the six fields changed: %r" % run.stdout)

# The generated levels: the daily level and the levels after the pack -----------------------

FINISHED_PACK = ["--set-store", "Mosswick=1,1,51,9000,12,50"]


def window_tap(frame, controls, name):
    """A tap at the middle of the named control, in window pixels (runs with --touch window)."""
    check(name in controls, "no %s among the controls %s" % (name, sorted(controls)))
    return tap(frame, middle(controls[name]))


def generated_autoplay(game, what, data, extra=()):
    """The autoplayer's lines for a generated level's range ("daily:DAY", "beyond:N-M")."""
    done = subprocess.run([game.program, "--autoplay", what, "--data-dir", data] + list(extra),
                          capture_output=True, text=True, timeout=900)
    check(done.returncode == 0, "--autoplay %s: exit %d\n%s"
          % (what, done.returncode, done.stderr[-1500:]))
    lines = [json.loads(line) for line in done.stdout.splitlines()]
    for line in lines:
        check(line.get("grade") in ("easy", "medium", "hard") and line.get("proof_ms", -1) >= 0,
              "--autoplay %s: a line without its grade or proof time: %s" % (what, line))
    return lines


def daily_progress(game, data, today):
    progress, run = progress_of(game, data, ["--today", today])
    return {key: progress[key] for key in
            ("daily_day", "daily_stars", "daily_streak", "daily_best_streak")}, run


def scenario_daily_from_the_title(game):
    """On a phone upright and sideways the title's Daily plays the day's level (the autoplayer
    taps it): the first result of a day counts, later ones that day are practice, a win on the
    next day lengthens the streak and a missed day starts it again."""
    for window in (UPRIGHT, SIDEWAYS):
        data = os.path.join(game.work, "daily-%s" % window[1])
        shutil.rmtree(data, ignore_errors=True)
        days = [("2027-01-03", 1, 1), ("2027-01-04", 2, 2), ("2027-01-04", 2, 2),
                ("2027-01-06", 1, 2)]
        for day, streak, best in days:
            lines = generated_autoplay(game, "daily:" + day, data, window)
            check(len(lines) == 1 and lines[0]["daily"] == day and "level" not in lines[0]
                  and lines[0]["won"], "%s %s: the daily's line: %s" % (window[1], day, lines))
            daily, _ = daily_progress(game, data, day)
            check(daily["daily_day"] == day and daily["daily_stars"] == lines[0]["stars"]
                  and daily["daily_streak"] == streak and daily["daily_best_streak"] == best,
                  "%s %s: the daily's record %s" % (window[1], day, daily))
        # The streak shown fades once a day is missed, the best stays.
        daily, run = daily_progress(game, data, "2027-01-09")
        check(daily["daily_streak"] == 0 and daily["daily_best_streak"] == 2,
              "after missed days the record is %s" % daily)
        check("Mosswick.daily=1;2027-01-06," in run.stdout, "the store holds %r" % run.stdout)

    # A day already counted as lost: a win later that day is practice and leaves it lost.
    data = os.path.join(game.work, "daily-lost")
    shutil.rmtree(data, ignore_errors=True)
    lost = ["--set-store", "Mosswick.daily=1;2027-02-01,0,0,5"]
    game.run(["1 dump-progress"], 3, data, lost)
    lines = generated_autoplay(game, "daily:2027-02-01", data)
    check(lines[0]["won"], "the practice daily was not won: %s" % lines)
    daily, _ = daily_progress(game, data, "2027-02-01")
    check(daily == {"daily_day": "2027-02-01", "daily_stars": 0, "daily_streak": 0,
                    "daily_best_streak": 5}, "a practice win changed the record: %s" % daily)


def scenario_daily_from_the_map(game):
    """On a phone upright and sideways the map's Daily plays the day's level; lost to the clock,
    it counts as the day's attempt, and the dialog's exit leads back to the map."""
    today = "2027-03-10"
    for window in (UPRIGHT, SIDEWAYS):
        extra = window + ["--touch", "window", "--today", today] + SEEN_LESSONS
        script = ["5 dump-layout"]
        title = controls_at(game.run(script, 6, extra=extra), 5)
        check(title["daily"][3] >= 44 and title["daily"][2] >= 44,
              "%s: the title's Daily is %s" % (window[1], title["daily"]))
        script += window_tap(10, title, "levels") + ["%d dump-layout" % MAP_FRAME]
        shown = controls_at(game.run(script, MAP_FRAME + 1, extra=extra), MAP_FRAME)
        button = shown.get("map-daily")
        width, height = [int(n) for n in window[1].split("x")]
        check(button and button[2] >= 44 and button[3] >= 44 and button[0] >= 0
              and button[1] + button[3] <= height and button[0] + button[2] <= width,
              "%s: the map's Daily at %s" % (window[1], button))
        check(not overlaps(button, shown["map-back"]), "%s: Daily covers Back" % window[1])
        script += window_tap(MAP_FRAME + 10, shown, "map-daily")
        run = game.run(script, MAP_FRAME + 38500 + 600, extra=extra)
        setup = run.first("level-setup")
        check(setup["level"] == 0 and setup["result"] == 1,
              "%s: the map's Daily set up %s" % (window[1], setup))
        failed = run.first("level-failed")["frame"]
        script += ["%d dump-layout" % (failed + 30)]
        run = game.run(script, failed + 31, extra=extra)
        dialog = controls_at(run, failed + 30)
        script += window_tap(failed + 40, dialog, "dialog-exit") + \
            ["%d dump-progress" % (failed + 60)]
        run = game.run(script, failed + 61, extra=extra + ["--dump-store"])
        check([e for e in run.named("level-map") if e["frame"] > failed],
              "%s: the lost daily's exit did not lead back to the map\n%s"
              % (window[1], run.tail()))
        progress = [e for e in run.named("progress") if e["frame"] == failed + 60][0]
        check(progress["daily_day"] == today and progress["daily_stars"] == 0
              and progress["daily_streak"] == 0,
              "%s: the lost daily's record: %s" % (window[1], progress))
        check("Mosswick.daily=1;%s,0,0,0" % today in run.stdout,
              "%s: the store holds %r" % (window[1], run.stdout))


def scenario_beyond_the_pack(game):
    """Once the pack is won the map shows the levels after it; played from the map (the
    autoplayer taps them there), each win opens the next, and only that one."""
    data = os.path.join(game.work, "beyond-data")
    shutil.rmtree(data, ignore_errors=True)
    lines = generated_autoplay(game, "beyond:51-52", data)
    check([(line["level"], line["won"]) for line in lines] == [(51, True), (52, True)],
          "the lines of levels 51-52: %s" % lines)
    progress, run = progress_of(game, data)
    check(progress["beyond_next"] == 53 and
          progress["beyond_stars"] == [line["stars"] for line in lines] and
          progress["beyond_best"] == [line["score"] for line in lines],
          "after levels 51-52 the record is %s" % progress)
    check("Mosswick=1,1,51," in run.stdout and "Mosswick.beyond=1;" in run.stdout,
          "the store holds %r" % run.stdout)
    # The map shows them after the pack: 53 open to play, 54 after it locked.
    run, script, controls = map_opened(game, data, TITLE_CONTINUE)
    check(all("level-%d" % n in controls for n in (51, 52, 53, 54)),
          "the map after the pack shows %s" % sorted(controls))
    locked = script + tap(MAP_FRAME + 10, middle(controls["level-54"]))
    run = game.run(locked, MAP_FRAME + 100, data)
    check(not run.named("level-setup"), "locked level 54 was set up: %s" % run.named("level-setup"))
    opened = script + tap(MAP_FRAME + 10, middle(controls["level-53"]))
    run = game.run(opened, MAP_FRAME + 100, data)
    setup = run.first("level-setup")
    check(setup["level"] == 53 and setup["result"] == 1, "the map's level 53 set up %s" % setup)
    # Before the pack is won there is nothing after it on the map.
    run, script, controls = map_opened(game, None, TITLE_LEVELS,
                                       ["--set-store", "Mosswick=1,1,50,9000,12,49"])
    check("level-50" in controls and "level-51" not in controls,
          "an unfinished pack's map shows %s" % sorted(controls))


def scenario_dump_generated_level(game):
    """--dump-level writes the level's scene text, the same every run; a file that cannot be
    written is an error."""
    for name in ("daily:2027-01-03", "beyond:51"):
        paths = [os.path.join(game.work, "%s-%d.zvt" % (name.replace(":", "-"), n))
                 for n in range(2)]
        for path in paths:
            done = subprocess.run([game.program, "--dump-level", name, path],
                                  capture_output=True, text=True, timeout=300)
            check(done.returncode == 0, "--dump-level %s: exit %d %s"
                  % (name, done.returncode, done.stderr))
        texts = [open(path).read() for path in paths]
        check(texts[0].startswith("ZVT1") and texts[0] == texts[1],
              "--dump-level %s wrote %r" % (name, texts[0][:40]))
    done = subprocess.run([game.program, "--dump-level", "beyond:51",
                           os.path.join(game.work, "no-such-folder", "x.zvt")],
                          capture_output=True, text=True, timeout=300)
    check(done.returncode == 7 and "cannot write" in done.stderr,
          "an unwritable file gave exit %d %r" % (done.returncode, done.stderr))


SCENARIOS = {name[len("scenario_"):]: f for name, f in globals().items()
             if name.startswith("scenario_")}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--headless", required=True)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--work")
    parser.add_argument("scenario", choices=sorted(SCENARIOS))
    options = parser.parse_args()
    work = options.work or tempfile.mkdtemp(prefix="tandrelle-e2e-")
    work = os.path.join(work, options.scenario)
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    game = Game(options.headless, options.assets, work)
    try:
        SCENARIOS[options.scenario](game)
    except Failure as failure:
        print("FAIL %s: %s" % (options.scenario, failure))
        return 1
    print("PASS %s (%d runs)" % (options.scenario, game.runs))
    return 0


if __name__ == "__main__":
    sys.exit(main())
