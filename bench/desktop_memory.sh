#!/usr/bin/env bash
# Peak memory of the desktop game after a stretch of scripted play: runs `tandrelle` in a window on
# a private Xvfb display over placeholder pictures, clicks Start, then every two seconds drags a
# chain through a random 3 x 3 block of the field (and now and then clicks the middle of the
# screen to close whatever hint or dialog is up), and samples the program's peak resident set
# (VmHWM) from /proc. Prints the peak at each minute and at the end.
#
#   bench/desktop_memory.sh [BUILD_DIR] [SECONDS]
#
# BUILD_DIR (default build/release) must hold apps/desktop/tandrelle and
# bench/frame_budget_bench (which writes the pictures). SECONDS defaults to 600 (ten minutes).
# Exit code 0 with the figure, 1 when the game died during the run, 77 when Xvfb or xdotool is
# missing.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
seconds=${2:-600}
program=$build/apps/desktop/tandrelle
pictures=$build/bench/frame_budget_bench
for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "desktop_memory: $tool is missing" >&2
        exit 77
    fi
done
for file in "$program" "$pictures"; do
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

"$pictures" --write-pictures "$work/assets"

display=90
while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 50); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && break
    sleep 0.1
done

"$program" --data-dir "$work/data" --asset-dir "$work/assets" >"$work/game.log" 2>&1 &
game_pid=$!
for _ in $(seq 100); do
    xdotool search --pid "$game_pid" >/dev/null 2>&1 && break
    sleep 0.1
done
sleep 1

peak_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$game_pid/status"; }

# Design pixels equal window pixels at the starting 1024 x 768 window.
xdotool mousemove 513 294 click 1
# The field's cells, (0, 0) at the top left; the levels use rows and columns from 1 on.
readonly CELL_X0=92 CELL_Y0=50 CELL=56 ROWS=12 COLUMNS=13
cell_x() { echo $((CELL_X0 + $1 * CELL + CELL / 2)); }
cell_y() { echo $((CELL_Y0 + $1 * CELL + CELL / 2)); }
start=$SECONDS
next_minute=60
step=0
while [ $((SECONDS - start)) -lt "$seconds" ]; do
    if ! kill -0 "$game_pid" 2>/dev/null; then
        echo "desktop_memory: the game ended after $((SECONDS - start)) s" >&2
        tail -5 "$work/game.log" >&2
        exit 1
    fi
    step=$((step + 1))
    if [ $((step % 8)) -eq 0 ]; then
        xdotool mousemove 513 294 click 1
    fi
    # A snake through a 3 x 3 block: the chain takes the cells of its colour and skips the rest.
    row=$((1 + RANDOM % (ROWS - 2)))
    column=$((1 + RANDOM % (COLUMNS - 2)))
    xdotool mousemove "$(cell_x "$column")" "$(cell_y "$row")" mousedown 1
    for k in 1 2 3 4 5 6 7 8; do
        r=$((row + k / 3))
        c=$((column + (k / 3 % 2 == 0 ? k % 3 : 2 - k % 3)))
        sleep 0.05
        xdotool mousemove "$(cell_x "$c")" "$(cell_y "$r")"
    done
    xdotool mouseup 1
    sleep 2
    if [ $((SECONDS - start)) -ge "$next_minute" ]; then
        echo "after $next_minute s: peak RSS $(peak_kb) kB"
        next_minute=$((next_minute + 60))
    fi
done

peak=$(peak_kb)
echo "peak RSS of the desktop game after $seconds s of play: $peak kB ($((peak / 1024)) MB)"
