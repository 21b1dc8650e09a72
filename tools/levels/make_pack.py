#!/usr/bin/env python3
"""Builds the level pack "default.zvt" from the ASCII-art level sources.

Each source assets/levels/src/NN.txt may start with a line "kinds N" (3 to 6: the item colours the
level draws from; six without it), then holds the whole declared grid of level NN, ring included:
'#' is outside the field, '.' an ordinary field cell, 's' a field cell where new items appear.
Row 1 always spawns in the game, so '.' and 's' mean the same there. The pack is refused when a
level breaks the layout rules (grid too big for the screen, field cells in the ring, cells that
falling items can never reach, cells from which a faller can never reach the bottom row), so a bad
source never reaches the game.

Usage: make_pack.py            writes assets/levels/default.zvt
       make_pack.py --stdout   writes the pack to standard output instead
"""
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SOURCES = os.path.join(ROOT, "assets", "levels", "src")
PACK = os.path.join(ROOT, "assets", "levels", "default.zvt")
LEVELS = 50
MAX_ROWS, MAX_COLUMNS = 12, 14
SECTION_MARKER, END_MARKER = 268435200, 268435455
KINDS, FEWEST_KINDS, MINUTES = 6, 3, 10
CODES = {"#": 0, ".": 1, "s": 65}


def fail(name, message):
    sys.exit(f"make_pack: {name}: {message}")


def read_kinds(name, text):
    """The level's kinds line, if any, and the grid's text after it."""
    first, _, rest = text.partition("\n")
    if not first.startswith("kinds"):
        return KINDS, text
    words = first.split()
    if len(words) != 2 or not words[1].isdigit() or not FEWEST_KINDS <= int(words[1]) <= KINDS:
        fail(name, f"the kinds line must be 'kinds N' with N from {FEWEST_KINDS} to {KINDS}")
    return int(words[1]), rest


def read_level(name, text):
    rows = text.splitlines()
    if not rows or any(len(row) != len(rows[0]) for row in rows):
        fail(name, "rows must all have the same length")
    if len(rows) < 3 or len(rows) > MAX_ROWS or len(rows[0]) < 3 or len(rows[0]) > MAX_COLUMNS:
        fail(name, f"grid is {len(rows)} x {len(rows[0])}; it must lie within 3..{MAX_ROWS} x 3..{MAX_COLUMNS}")
    for r, row in enumerate(rows):
        for c, ch in enumerate(row):
            if ch not in CODES:
                fail(name, f"unknown character {ch!r} at row {r}, column {c}")
            ring = r in (0, len(rows) - 1) or c in (0, len(row) - 1)
            if ring and ch != "#":
                fail(name, f"field cell in the border ring at row {r}, column {c}")
    return rows


def unreachable(rows):
    """Field cells that no item can fall into: not a spawn cell (row 1 always is) and no
    reachable field cell straight above or diagonally above."""
    reached = set()
    for r, row in enumerate(rows):
        for c, ch in enumerate(row):
            if ch == "#":
                continue
            if r == 1 or ch == "s" or any((r - 1, c + d) in reached for d in (-1, 0, 1)):
                reached.add((r, c))
    return [(r, c) for r, row in enumerate(rows) for c, ch in enumerate(row)
            if ch != "#" and (r, c) not in reached]


def trapping(rows):
    """Field cells from which a faller can never come down to the bottom row, where the game
    collects it (so a fall target could wait forever): items fall straight or diagonally by one
    column per row, and never into a spawn cell, which refills before anything falls."""
    bottom = len(rows) - 2
    drains = set()
    for r in range(bottom, 0, -1):
        for c, ch in enumerate(rows[r]):
            if ch == "#":
                continue
            if r == bottom or any((r + 1, c + d) in drains and rows[r + 1][c + d] != "s"
                                  for d in (-1, 0, 1)):
                drains.add((r, c))
    return [(r, c) for r, row in enumerate(rows) for c, ch in enumerate(row)
            if ch != "#" and (r, c) not in drains]


def section(level, kinds, rows):
    lines = [str(SECTION_MARKER + level), f"{kinds} {MINUTES} {len(rows)} {len(rows[0])}"]
    lines += [" ".join(str(CODES[ch]) for ch in row) for row in rows]
    return "\n".join(lines) + "\n"


def build():
    parts = [f"ZVT1\n{LEVELS}\n0 0\n"]
    for level in range(1, LEVELS + 1):
        name = f"{level:02d}.txt"
        try:
            with open(os.path.join(SOURCES, name), encoding="ascii") as source:
                text = source.read()
        except (OSError, UnicodeDecodeError) as error:
            fail(name, f"cannot read: {error}")
        kinds, grid = read_kinds(name, text)
        rows = read_level(name, grid)
        dead = unreachable(rows)
        if dead:
            fail(name, f"cells items can never reach: {dead}")
        traps = trapping(rows)
        if traps:
            fail(name, f"cells a faller can never leave for the bottom row: {traps}")
        parts.append("\n" + section(level, kinds, rows))
    parts.append(f"\n{END_MARKER}\n")
    return "".join(parts)


def main():
    pack = build()
    if sys.argv[1:] == ["--stdout"]:
        sys.stdout.write(pack)
    elif not sys.argv[1:]:
        with open(PACK, "w", encoding="ascii", newline="\n") as out:
            out.write(pack)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
