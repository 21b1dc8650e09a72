#!/usr/bin/env python3
"""Runs the desktop program `tandrelle` in a real window on a private Xvfb display: clicks Start
with xdotool, takes screenshots until the board shows the fixture's item pictures at the cell
positions, skips the first lesson and drags through a chain of three (which must go),
toggles full screen with F11 and back (the whole design scaled to fit the screen, centred),
resizes the window to 16:9 and finds every field cell and the pause button on screen where the
screen layout puts them, resizes it upright and does the same and drags a chain there, asks the
window to close the way a window manager's close button does, and checks that the program ended
cleanly and saved the "Mosswick" profile in its store. Where the layout puts the cells and the
pause button in a window of a size is asked of the headless program (its dump-layout event).

    window_test.py --program TANDRELLE --headless TANDRELLE_HEADLESS --assets FIXTURE_DIR
                   --work SCRATCH_DIR [--install-from BUILD_DIR --cmake CMAKE]

With --install-from the build is first installed (cmake --install) under the scratch folder and
the installed program is run instead, so that its assets must be found beside it there.

With --unsaved the program is instead started with XDG_DATA_HOME naming a file, so that its data
folder cannot be made: the title screen must show the notice banner and the log must say why, a
click on the banner must take it away, and the game must still start.

With --signals the program is instead started three times and ended by SIGTERM, SIGINT and SIGHUP
(a logout, Ctrl+C, a closed terminal); each must end it as closing the window does: exit code 0,
the profile saved.

With --hung-frame PRELOAD the program is ended once by SIGTERM, which saves the profile, and then
started again with PRELOAD (frame_hang_preload) and made to block in a frame for good before
SIGTERM: the exit watchdog must end it within a few seconds, exit code 0, the saved profile still
in its store.

Exit code 0 on success, 1 on a failed check, 77 when Xvfb, xdotool or ImageMagick is missing.
"""

import argparse
import ctypes
import json
import os
import shutil
import signal
import subprocess
import sys
import time

SKIP = 77
# Design pixels equal window pixels at the starting window size of 1024 x 768.
START = (513, 294)
CELL_X0, CELL_Y0, CELL = 92, 50, 56
# The fixture level's playing field: rows 1-12, columns 1-13.
ROWS, COLUMNS = range(1, 13), range(1, 14)
CELLS = len(ROWS) * len(COLUMNS)
# The share of cells that must show an item picture: the first level opens with the lesson's hand
# and line over the field, which hide a few cells.
SHOWN = 0.6
# The first lesson's Skip under the field: the hand and its line go for good.
SKIP_LESSONS = (856, 690)
# The pause button's centre, and its picture.
PAUSE = (939, 622)
PAUSE_PICTURE = "pause.png"
JOKER = "item_jocker.png"
ITEM_PICTURES = ["item%d.png" % n for n in range(1, 7)] + [JOKER]


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def read_ppm(path):
    """The picture at path as (width, height, RGB bytes), converted by ImageMagick."""
    data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                          stdout=subprocess.PIPE).stdout
    # P6 header: magic, width, height, maximum, each followed by one whitespace byte.
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    check(fields[0] == b"P6", "%s did not convert to a PPM" % path)
    return int(fields[1]), int(fields[2]), data[pos + 1:]


def colours_of(assets, name):
    """The colour of a fixture picture (each is one solid colour)."""
    return pixel(read_ppm(os.path.join(assets, "images", name)), 0, 0)


def pixel(picture, x, y):
    width, _, rgb = picture
    i = (y * width + x) * 3
    return tuple(rgb[i:i + 3])


def close_to(a, b, tolerance=6):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))


def start_server():
    """Starts Xvfb on a display it picks itself, so that runs side by side never race for one;
    returns the server, its display number and an environment for programs on it."""
    ready, told = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(told), "-screen", "0", "1280x800x24",
                               "-nolisten", "tcp"], pass_fds=(told,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(told)
    # Xvfb writes the number once it takes connections; the pipe ends empty if it dies first.
    with os.fdopen(ready) as answer:
        number = answer.readline().strip()
    if not number.isdigit():
        server.wait()
        raise Failure("Xvfb did not start")
    display = int(number)
    env = dict(os.environ, DISPLAY=":%d" % display, LP_NUM_THREADS="2", ALSOFT_DRIVERS="null")
    env.pop("WAYLAND_DISPLAY", None)
    return server, display, env


def run(command, env, timeout=20):
    return subprocess.run(command, env=env, check=True, timeout=timeout,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True).stdout


def send_close_request(display, window):
    """Sends WM_DELETE_WINDOW, what a window manager's close button sends."""

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                    ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                    ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class Event(ctypes.Union):
        _fields_ = [("client", ClientMessage), ("pad", ctypes.c_long * 24)]

    xlib = ctypes.CDLL("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                ctypes.POINTER(Event)]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    connection = xlib.XOpenDisplay((":%d" % display).encode())
    check(connection, "cannot connect to display :%d" % display)
    event = Event()
    event.client.type = 33  # ClientMessage
    event.client.window = window
    event.client.message_type = xlib.XInternAtom(connection, b"WM_PROTOCOLS", 0)
    event.client.format = 32
    event.client.data[0] = xlib.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
    xlib.XSendEvent(connection, window, 0, 0, ctypes.byref(event))
    xlib.XFlush(connection)
    xlib.XCloseDisplay(connection)


def board_matches(shot, colours, centres):
    """How many field cells show an item picture, and how many different pictures show, with the
    cells' centres at those window pixels."""
    grid = cell_pictures(shot, colours, centres)
    seen = set(grid.values())
    return len(grid), seen


def cell_pictures(shot, colours, centres):
    """The item picture each field cell shows, by (row, column); cells showing none are left out."""
    grid = {}
    for cell, (x, y) in centres.items():
        got = pixel(shot, int(x), int(y))
        for name, colour in colours.items():
            if close_to(got, colour):
                grid[cell] = name
                break
    return grid


def cell_centre(row, column):
    return CELL_X0 + column * CELL + CELL // 2, CELL_Y0 + row * CELL + CELL // 2


def design_centres(scale=1.0, offset=(0, 0)):
    """The cells' centres in window pixels with the whole design scaled by scale and shifted by
    offset, as the view shows it on a window near 4:3."""
    return {(r, c): (cell_centre(r, c)[0] * scale + offset[0],
                     cell_centre(r, c)[1] * scale + offset[1]) for r in ROWS for c in COLUMNS}


def layout_of(args, width, height):
    """The cells' centres and the pause button's centre in window pixels in a window of that size,
    as the headless program's layout trace gives them once the fixture's level is up."""
    script = os.path.join(args.work, "layout-script.txt")
    with open(script, "w") as f:
        f.write("10 press %d %d\n14 release %d %d\n200 dump-layout\n" % (START + START))
    done = subprocess.run([args.headless, "--asset-dir", args.assets, "--frames", "201",
                           "--window", "%dx%d" % (width, height), "--script", script,
                           "--trace", "-"], check=True, timeout=60, stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, text=True)
    events = [json.loads(line) for line in done.stdout.splitlines() if line.startswith("{")]
    layout = next((e for e in events if e.get("event") == "layout"), None)
    check(layout is not None, "the headless program traced no layout at %dx%d" % (width, height))
    centres = {(r, c): (x + w / 2, y + h / 2) for c, r, x, y, w, h in layout["cells"]}
    check(sorted(centres) == [(r, c) for r in ROWS for c in COLUMNS],
          "the layout at %dx%d has the cells %s" % (width, height, sorted(centres)))
    x, y, w, h = layout["controls"]["pause"]
    return centres, (x + w / 2, y + h / 2)


def chain_of_three(grid):
    """Three neighbouring cells (diagonals count) showing one colour picture, starting at a cell
    under a cell of another colour (which falls into it once the chain is gone), or None."""
    for start, name in sorted(grid.items()):
        above = grid.get((start[0] - 1, start[1]))
        if JOKER in (name, above) or above is None or above == name:
            continue
        path = [start]
        while len(path) < 3:
            row, column = path[-1]
            step = next(((row + dr, column + dc) for dr in (-1, 0, 1) for dc in (-1, 0, 1)
                         if (row + dr, column + dc) not in path
                         and grid.get((row + dr, column + dc)) == name), None)
            if step is None:
                break
            path.append(step)
        if len(path) == 3:
            return path
    return None


def stored_profile(data_dir):
    """The "Mosswick" value in the store file of data_dir, or None."""
    try:
        with open(os.path.join(data_dir, "store.kv"), encoding="utf-8", errors="replace") as f:
            lines = f.read().splitlines()
    except FileNotFoundError:
        return None
    values = [line.split("=", 1)[1] for line in lines if line.startswith("Mosswick=")]
    return values[0] if values else None


def wait_for_board(env, shot_path, colours, centres):
    """Takes screenshots until the board shows (or fails after 30 seconds)."""
    deadline = time.time() + 30
    matching, seen = 0, set()
    while time.time() < deadline:
        time.sleep(0.5)
        run(["import", "-window", "root", shot_path], env)
        matching, seen = board_matches(read_ppm(shot_path), colours, centres)
        if matching >= CELLS * SHOWN and len(seen) >= 5:
            return
    raise Failure("the board is not drawn: %d of %d cells show an item picture (%s); see %s"
                  % (matching, CELLS, sorted(seen), shot_path))


def whole_field(env, window, shot_path, colours, centres, hints):
    """The picture of each field cell once every cell shows one: tapping the first lesson's Skip
    first when hints is true, else waiting for falling items to land."""
    grid = {}
    for _ in range(20):
        if hints:
            run(["xdotool", "mousemove", "--window", str(window), str(SKIP_LESSONS[0]),
                 str(SKIP_LESSONS[1]), "mousedown", "1"], env)
            time.sleep(0.1)
            run(["xdotool", "mouseup", "1"], env)
        time.sleep(0.5)
        run(["import", "-window", "root", shot_path], env)
        grid = cell_pictures(read_ppm(shot_path), colours, centres)
        if len(grid) == CELLS:
            break
    check(len(grid) == CELLS, "%d of %d field cells show; see %s" % (len(grid), CELLS, shot_path))
    return grid


def drag_a_chain(env, window, work, colours, centres, name="field", hints=True):
    """Waits for the whole field (skipping the first lesson when hints is true), then drags
    with the mouse through three neighbouring cells of one colour, their centres at those window
    pixels, and lets go."""
    shot_path = os.path.join(work, "%s.png" % name)
    grid = whole_field(env, window, shot_path, colours, centres, hints)
    chain = chain_of_three(grid)
    check(chain is not None, "no chain of three on the field; see %s" % shot_path)
    first, rest = centres[chain[0]], [centres[cell] for cell in chain[1:]]
    run(["xdotool", "mousemove", "--window", str(window), str(int(first[0])), str(int(first[1])),
         "mousedown", "1"], env)
    # Many 25 ms game cycles between steps, so each position is seen even on a loaded machine.
    for x, y in rest:
        time.sleep(0.4)
        run(["xdotool", "mousemove", "--window", str(window), str(int(x)), str(int(y))], env)
    time.sleep(0.4)
    run(["xdotool", "mouseup", "1"], env)
    # The chain goes and other items fall into its cells; one of them may be of the same kind,
    # but hardly all three.
    kind = grid[chain[0]]
    after = os.path.join(work, "%s-after-chain.png" % name)
    deadline = time.time() + 20
    while time.time() < deadline:
        time.sleep(0.5)
        run(["import", "-window", "root", after], env)
        shown = cell_pictures(read_ppm(after), colours, centres)
        if any(shown.get(cell) not in (kind, None) for cell in chain):
            return
    raise Failure("dragging through %s (%s) removed nothing; see %s and %s"
                  % (chain, kind, shot_path, after))


def start_game(args, env, data_dir, log_path, extra_env=None):
    """Starts the program on the fixture's assets, its output into log_path; without data_dir it
    finds its data folder itself."""
    folder = ["--data-dir", data_dir] if data_dir else []
    with open(log_path, "w") as log:
        return subprocess.Popen([args.program] + folder + ["--asset-dir", args.assets],
                                env=dict(env, **(extra_env or {})), stdout=log,
                                stderr=subprocess.STDOUT)


def stop(game):
    """Ends the program if a failed check left it running."""
    if game.poll() is None:
        game.kill()
        game.wait()


def close_window(game, display, window):
    """Closes the window as a player does and returns the exit code."""
    send_close_request(display, window)
    return game.wait(timeout=30)


def read_log(path):
    with open(path) as log:
        return log.read()


def scenario(args, env, display):
    colours = {}
    for name in ITEM_PICTURES:
        colours[name] = pixel(read_ppm(os.path.join(args.assets, "images", name)), 0, 0)
    data_dir = os.path.join(args.work, "data")
    log_path = os.path.join(args.work, "tandrelle.log")
    game = start_game(args, env, data_dir, log_path)
    try:
        window = int(run(["xdotool", "search", "--sync", "--name", "^Tandrelle$"], env).split()[0])
        geometry = run(["xdotool", "getwindowgeometry", str(window)], env)
        check("1024x768" in geometry, "window geometry: %s" % geometry)
        # The title screen shows no board; a press and release on Start like a finger's brings it.
        time.sleep(1.0)
        title_path = os.path.join(args.work, "title.png")
        run(["import", "-window", "root", title_path], env)
        matching, _ = board_matches(read_ppm(title_path), colours, design_centres())
        check(matching <= CELLS // 10, "the title screen already shows %d item pictures; see %s"
              % (matching, title_path))
        run(["xdotool", "mousemove", "--window", str(window), str(START[0]), str(START[1]),
             "mousedown", "1"], env)
        time.sleep(0.2)
        run(["xdotool", "mouseup", "1"], env)

        wait_for_board(env, os.path.join(args.work, "board.png"), colours, design_centres())
        check(game.poll() is None, "tandrelle ended before the window was closed")
        drag_a_chain(env, window, args.work, colours, design_centres())

        # F11 fills the 1280 x 800 screen: the whole design is scaled by 800 / 768 to fit it and
        # centred, the margins left and right. F11 again gives the window back.
        run(["xdotool", "windowfocus", "--sync", str(window), "key", "F11"], env)
        full_path = os.path.join(args.work, "full-screen.png")
        wait_for_board(env, full_path, colours,
                       design_centres(800 / 768, ((1280 - 1024 * 800 / 768) / 2, 0)))
        geometry = run(["xdotool", "getwindowgeometry", str(window)], env)
        check("1280x800" in geometry, "full-screen geometry: %s" % geometry)
        run(["xdotool", "windowfocus", "--sync", str(window), "key", "F11"], env)
        wait_for_board(env, os.path.join(args.work, "windowed.png"), colours, design_centres())
        geometry = run(["xdotool", "getwindowgeometry", str(window)], env)
        check("1024x768" in geometry, "geometry after leaving full screen: %s" % geometry)

        # A 16:9 window and an upright one show every field cell and the pause button where the
        # layout puts them; upright, a chain dragged through the cells goes.
        pause_colour = colours_of(args.assets, PAUSE_PICTURE)
        for width, height, name in ((1280, 720, "wide"), (450, 800, "upright")):
            run(["xdotool", "windowsize", "--sync", str(window), str(width), str(height)], env)
            geometry = run(["xdotool", "getwindowgeometry", str(window)], env)
            check("%dx%d" % (width, height) in geometry, "%s geometry: %s" % (name, geometry))
            centres, pause = layout_of(args, width, height)
            shot_path = os.path.join(args.work, "%s.png" % name)
            # Items still falling or sparkling after a chain hide a cell for a moment.
            whole_field(env, window, shot_path, colours, centres, False)
            check(close_to(pixel(read_ppm(shot_path), int(pause[0]), int(pause[1])), pause_colour),
                  "the pause button is not on screen at %dx%d; see %s" % (width, height, shot_path))
        drag_a_chain(env, window, args.work, colours, centres, "upright-field", False)
        run(["xdotool", "windowsize", "--sync", str(window), "1024", "768"], env)

        # Nothing saves the profile during the first level: the save found later is the exit's.
        check(stored_profile(data_dir) is None, "the profile was saved before the window closed")
        code = close_window(game, display, window)
    finally:
        stop(game)
    output = read_log(log_path)
    check(code == 0, "tandrelle exited with %d:\n%s" % (code, output[-2000:]))
    check("no asset folder" not in output, "the built-in assets were not found:\n%s" % output)
    check("AddressSanitizer" not in output and "runtime error" not in output,
          "sanitizer report:\n%s" % output[-3000:])
    profile = stored_profile(data_dir)
    check(profile is not None, "no Mosswick profile in the store after closing:\n%s"
          % output[-2000:])
    fields = profile.split(",")
    check(len(fields) == 6 and all(f.strip().lstrip("-").isdigit() for f in fields),
          "the saved profile is not six integers: %s" % profile)


# The notice banner on the title screen (design pixels at 1024 x 768): its golden edge, and a point
# inside it away from the text.
NOTICE_EDGE = (49, 708)
NOTICE_INSIDE = (900, 670)
NOTICE_EDGE_COLOUR = (233, 185, 73)


def unsaved_scenario(args, env, display):
    """Starts the program with a data folder that cannot be made (XDG_DATA_HOME names a file)."""
    blocker = os.path.join(args.work, "not-a-folder")
    with open(blocker, "w") as f:
        f.write("a file where the data folder's parent should be\n")
    log_path = os.path.join(args.work, "tandrelle-unsaved.log")
    game = start_game(args, env, None, log_path, {"XDG_DATA_HOME": blocker})
    try:
        window = int(run(["xdotool", "search", "--sync", "--name", "^Tandrelle$"], env).split()[0])
        shot_path = os.path.join(args.work, "unsaved-title.png")
        deadline = time.time() + 20
        edge = None
        while time.time() < deadline:
            time.sleep(0.5)
            run(["import", "-window", "root", shot_path], env)
            edge = pixel(read_ppm(shot_path), *NOTICE_EDGE)
            if close_to(edge, NOTICE_EDGE_COLOUR, 12):
                break
        check(close_to(edge, NOTICE_EDGE_COLOUR, 12),
              "no notice banner on the title screen (%s at %s); see %s"
              % (edge, NOTICE_EDGE, shot_path))
        run(["xdotool", "mousemove", "--window", str(window), str(NOTICE_INSIDE[0]),
             str(NOTICE_INSIDE[1]), "mousedown", "1"], env)
        time.sleep(0.2)
        run(["xdotool", "mouseup", "1"], env)
        gone_path = os.path.join(args.work, "unsaved-dismissed.png")
        time.sleep(1.0)
        run(["import", "-window", "root", gone_path], env)
        edge = pixel(read_ppm(gone_path), *NOTICE_EDGE)
        check(not close_to(edge, NOTICE_EDGE_COLOUR, 12),
              "a click did not take the notice away; see %s" % gone_path)
        check(game.poll() is None, "tandrelle ended on a data folder it cannot make")
        code = close_window(game, display, window)
    finally:
        stop(game)
    output = read_log(log_path)
    check(code == 0, "tandrelle exited with %d:\n%s" % (code, output[-2000:]))
    wanted = "notice: Progress cannot be saved: %s/tandrelle cannot be created" % blocker
    check(wanted in output, "the log does not say %r:\n%s" % (wanted, output[-2000:]))
    check("AddressSanitizer" not in output and "runtime error" not in output,
          "sanitizer report:\n%s" % output[-3000:])


def signal_scenario(args, env):
    """Ends the program with each exit signal while its title screen shows."""
    for name in ("SIGTERM", "SIGINT", "SIGHUP"):
        data_dir = os.path.join(args.work, "data-" + name)
        log_path = os.path.join(args.work, "tandrelle-%s.log" % name)
        game = start_game(args, env, data_dir, log_path)
        try:
            run(["xdotool", "search", "--sync", "--name", "^Tandrelle$"], env)
            # Frames are running once the title screen shows.
            time.sleep(1.0)
            check(game.poll() is None, "tandrelle ended before %s was sent" % name)
            check(stored_profile(data_dir) is None, "the profile was saved before %s" % name)
            game.send_signal(getattr(signal, name))
            code = game.wait(timeout=30)
        finally:
            stop(game)
        output = read_log(log_path)
        check(code == 0, "after %s tandrelle exited with %d:\n%s" % (name, code, output[-2000:]))
        check("AddressSanitizer" not in output and "runtime error" not in output,
              "sanitizer report:\n%s" % output[-3000:])
        check(stored_profile(data_dir) is not None,
              "no Mosswick profile in the store after %s:\n%s" % (name, output[-2000:]))




def end_by_sigterm(game, env, before=None, timeout=30):
    """Waits for the window, sends SIGTERM once frames run (after before(), if given) and returns
    the exit code and the seconds from the signal to the end."""
    try:
        run(["xdotool", "search", "--sync", "--name", "^Tandrelle$"], env)
        time.sleep(1.0)
        check(game.poll() is None, "tandrelle ended before SIGTERM was sent")
        if before is not None:
            before()
        sent = time.time()
        game.send_signal(signal.SIGTERM)
        try:
            code = game.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure("tandrelle was still running %d s after SIGTERM" % timeout)
        return code, time.time() - sent
    finally:
        stop(game)


def hung_frame_scenario(args, env):
    """SIGTERM while a frame never returns still ends the program with its store intact."""
    data_dir = os.path.join(args.work, "data")
    first_log = os.path.join(args.work, "tandrelle-first.log")
    code, _ = end_by_sigterm(start_game(args, env, data_dir, first_log), env)
    check(code == 0, "the first run exited with %d" % code)
    saved = stored_profile(data_dir)
    check(saved is not None, "the first run saved no profile")

    flag = os.path.join(args.work, "hang-now")
    log_path = os.path.join(args.work, "tandrelle-hung.log")
    game = start_game(args, env, data_dir, log_path,
                      {"LD_PRELOAD": args.hung_frame, "TANDRELLE_HANG_FLAG": flag})

    def hang():
        open(flag, "w").close()
        # Long enough for the frame under way to reach its event poll.
        time.sleep(0.5)

    code, seconds = end_by_sigterm(game, env, hang, timeout=20)
    output = read_log(log_path)
    check(code == 0, "after SIGTERM in a hung frame tandrelle exited with %d:\n%s"
          % (code, output[-2000:]))
    check("did not close within" in output,
          "the watchdog did not say why it ended the program:\n%s" % output[-2000:])
    check(seconds < 10, "SIGTERM took %.1f s to end the program" % seconds)
    check(stored_profile(data_dir) == saved, "the saved profile changed: %s, was %s"
          % (stored_profile(data_dir), saved))
    leftovers = sorted(name for name in os.listdir(data_dir) if name != "store.kv")
    check(not leftovers, "files left beside the store: %s" % leftovers)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--headless")
    parser.add_argument("--assets", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--install-from")
    parser.add_argument("--cmake", default="cmake")
    parser.add_argument("--signals", action="store_true")
    parser.add_argument("--hung-frame", metavar="PRELOAD")
    parser.add_argument("--unsaved", action="store_true")
    args = parser.parse_args()
    missing = [tool for tool in ("Xvfb", "xdotool", "import", "convert") if not shutil.which(tool)]
    if missing:
        print("skipped: %s not installed (scripts/setup installs them)" % ", ".join(missing))
        return SKIP
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    if args.install_from:
        prefix = os.path.join(args.work, "install")
        subprocess.run([args.cmake, "--install", args.install_from, "--prefix", prefix],
                       check=True, stdout=subprocess.DEVNULL)
        args.program = os.path.join(prefix, "bin", "tandrelle")

    server, display, env = None, None, None
    try:
        server, display, env = start_server()
        if args.hung_frame:
            hung_frame_scenario(args, env)
        elif args.signals:
            signal_scenario(args, env)
        elif args.unsaved:
            unsaved_scenario(args, env, display)
        else:
            scenario(args, env, display)
    except (Failure, subprocess.SubprocessError) as failure:
        print("FAIL: %s" % failure)
        return 1
    finally:
        if server is not None:
            server.terminate()
            server.wait()
    if args.hung_frame:
        print("ok: SIGTERM ended the program in a hung frame, the profile kept")
    else:
        print("ok: %s" % ("each exit signal saved the profile" if args.signals else
                          "the title told that progress cannot be saved" if args.unsaved else
                          "the board was drawn in the window and the profile was saved"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
