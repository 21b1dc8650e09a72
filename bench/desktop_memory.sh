#!/usr/bin/env bash
# Memory of the desktop game over an evening's pattern of play, with the real art: runs `tandrelle`
# in a window on a private Xvfb display with its built assets and
#
#   1. clicks Start and drags a few chains in level 1 (the level-1 figure),
#   2. goes back to the title with Escape and clicks Start again, RESTARTS times (20 by default),
#      dragging a chain in each level,
#   3. then plays into ten levels of the pack, one after the other: before each, the game is
#      closed, its store given the progress of that level, and the game started again on the
#      same data; Continue enters the level. The figure of step 3 is the largest of the ten.
#
# It samples the resident set (VmRSS) and its peak (VmHWM) from /proc and prints both after
# level 1, after the restarts and for the ten levels, each against the goal: within 10 % of the
# level-1 figure.
#
#   bench/desktop_memory.sh [BUILD_DIR] [RESTARTS]
#
# BUILD_DIR (default build/release) must hold apps/desktop/tandrelle with its assets and
# apps/headless/tandrelle-headless (which writes the store). Exit code 0
# when the figures keep within the goal, 1 when not or when the game died, 77 when Xvfb or xdotool
# is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
restarts=${2:-20}
program=$build/apps/desktop/tandrelle
headless=$build/apps/headless/tandrelle-headless
for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "desktop_memory: $tool is missing" >&2
        exit 77
    fi
done
for file in "$program" "$headless"; do
    if [ ! -x "$file" ]; then
        echo "desktop_memory: $file is not built" >&2
        exit 1
    fi
done

work=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
    if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

display=90
while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 50); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.1
done

# Design pixels equal window pixels at the starting 1024 x 768 window.
readonly START_X=513 START_Y=294 CONTINUE_X=513 CONTINUE_Y=614
# The field's cells, (0, 0) at the top left; the levels use rows and columns from 1 on.
readonly CELL_X0=92 CELL_Y0=50 CELL=56 ROWS=12 COLUMNS=13
cell_x() { echo $((CELL_X0 + $1 * CELL + CELL / 2)); }
cell_y() { echo $((CELL_Y0 + $1 * CELL + CELL / 2)); }

launch() {
    "$program" --data-dir "$work/data" >>"$work/game.log" 2>&1 &
    game_pid=$!
    for _ in $(seq 100); do
        xdotool search --pid "$game_pid" >/dev/null 2>&1 && break
        sleep 0.1
    done
    sleep 1
}

# Closes the window as a window manager does (the game saves and ends).
close_game() {
    kill -TERM "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=
}

alive() {
    if ! kill -0 "$game_pid" 2>/dev/null; then
        echo "desktop_memory: the game ended" >&2
        tail -5 "$work/game.log" >&2
        exit 1
    fi
}

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$game_pid/status"; }
peak_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$game_pid/status"; }

# A snake through a random 3 x 3 block: the chain takes the cells of its colour and skips the
# rest. A click left of the field first takes a tutorial hint away.
drag_chain() {
    xdotool mousemove 40 400 click 1
    sleep 0.3
    local row=$((1 + RANDOM % (ROWS - 2))) column=$((1 + RANDOM % (COLUMNS - 2)))
    xdotool mousemove "$(cell_x "$column")" "$(cell_y "$row")" mousedown 1
    for k in 1 2 3 4 5 6 7 8; do
        local r=$((row + k / 3))
        local c=$((column + (k / 3 % 2 == 0 ? k % 3 : 2 - k % 3)))
        sleep 0.05
        xdotool mousemove "$(cell_x "$c")" "$(cell_y "$r")"
    done
    xdotool mouseup 1
    sleep 1
}

enter_level() {
    xdotool mousemove "$1" "$2" click 1
    sleep 3
    alive
    drag_chain
    alive
}

launch
enter_level "$START_X" "$START_Y"
drag_chain
drag_chain
level1_rss=$(rss_kb)
level1_peak=$(peak_kb)
echo "level 1: RSS $level1_rss kB, peak $level1_peak kB"

for restart in $(seq "$restarts"); do
    xdotool key Escape
    sleep 1
    enter_level "$START_X" "$START_Y"
    if [ $((restart % 5)) -eq 0 ]; then
        echo "after $restart restarts: RSS $(rss_kb) kB, peak $(peak_kb) kB"
    fi
done
restarts_rss=$(rss_kb)
restarts_peak=$(peak_kb)
close_game

levels_rss=0
levels_peak=0
for level in $(seq 1 10); do
    # The player's record (sound, music, level, score, ...) written through the store's own code.
    "$headless" --frames 1 --data-dir "$work/data" --set-store "Mosswick=1,1,$level,0,5,3" \
        >/dev/null 2>&1
    launch
    enter_level "$CONTINUE_X" "$CONTINUE_Y"
    rss=$(rss_kb)
    peak=$(peak_kb)
    echo "level $level: RSS $rss kB, peak $peak kB"
    levels_rss=$((rss > levels_rss ? rss : levels_rss))
    levels_peak=$((peak > levels_peak ? peak : levels_peak))
    close_game
done

goal=$((level1_rss * 110 / 100))
printf 'desktop game RSS: level 1 %d MB; after %d restarts %d MB (peak %d MB); ten levels at most %d MB (peak %d MB); goal <= %d MB\n' \
    $((level1_rss / 1024)) "$restarts" $((restarts_rss / 1024)) $((restarts_peak / 1024)) \
    $((levels_rss / 1024)) $((levels_peak / 1024)) $((goal / 1024))
[ "$restarts_rss" -le "$goal" ] && [ "$levels_rss" -le "$goal" ]
