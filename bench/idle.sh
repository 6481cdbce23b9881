#!/usr/bin/env bash
# Idle is idle: the game waiting for a person on each of its waiting screens,
# in a real window at scale 2 under Xvfb, should use almost no CPU. Walks
# through the screens with real X key and mouse events, measures the
# process's CPU time on each and prints it; fails when one reaches the
# ceiling (IDLE_LIMIT, 5 % of one core by default; the aim is under 1 %).
# Usage: bash bench/idle.sh [BUILD_DIR]
#   IDLE_SECONDS  seconds measured per screen (default 10)
#   IDLE_SNAPS    a folder: a picture of every screen measured is saved there
set -u

build=${1:-build}
tavro=$(realpath "$build/tavro")
seconds=${IDLE_SECONDS:-10}
limit=${IDLE_LIMIT:-5}
. "$(dirname "$0")/../tests/shell/lib/xvfb.sh"
require_xvfb
require_xdotool
start_xvfb

(cd "$work" && exec "$tavro" --scale 2) >"$work/log" 2>&1 &
game_pid=$!
window=$(timeout 20 xdotool search --sync --name '^tavro$' | head -1)
[ -n "$window" ] || fail "no window appeared: $(cat "$work/log")"
xdotool windowfocus --sync "$window" 2>/dev/null
# The memory report and its 25-tick pause come first.
sleep 3

# utime and stime (fields 14 and 15 of /proc/PID/stat) in clock ticks; the
# name field may hold blanks, so fields are counted after its closing ')'.
cpu_ticks() { sed 's/.*) //' "/proc/$game_pid/stat" | awk '{ print $12 + $13 }'; }
hz=$(getconf CLK_TCK)
status=0
worst=0

# Measures the screen the game shows now; prints its figure.
measure() {
    local name=$1
    sleep 1  # let the screen settle (tones, the first redraw)
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended before $name: $(cat "$work/log")"
    [ -n "${IDLE_SNAPS:-}" ] && mkdir -p "$IDLE_SNAPS" && xtool snap "$window" "$IDLE_SNAPS/$name.png"
    local before after start elapsed_ns tenths
    before=$(cpu_ticks)
    start=$(date +%s%N)
    sleep "$seconds"
    after=$(cpu_ticks)
    elapsed_ns=$(($(date +%s%N) - start))
    # Percent of one core, to a tenth.
    tenths=$(((after - before) * 1000 * 1000000000 / hz / elapsed_ns))
    printf 'idle %-22s %3d.%d %% of one core\n' "$name:" $((tenths / 10)) $((tenths % 10))
    [ "$tenths" -gt "$worst" ] && worst=$tenths
    if [ "$tenths" -ge $((limit * 10)) ]; then
        echo "FAIL: waiting at $name costs too much CPU (limit $limit %)"
        status=1
    fi
}

key() { xdotool key --delay 100 "$@"; sleep 0.5; }

measure notice
key space
measure intro
key F10
measure help-page
key space space space
sleep 1
key space
measure board-blinking
key F9
measure board-cursor-off
key F9
key c
measure line-input
key Escape
# The pull-down menu stays open while the right button is held; it is let
# go over the panel, away from the items, so nothing is chosen.
xdotool mousemove --window "$window" 1200 800 mousedown 3
measure menu-held-open
xdotool mouseup 3
sleep 0.5
key slash
measure parameter-listing
key Escape
sleep 1
# The computer's first move (from the book), then the replay of the game,
# which waits for a key before each move.
key F2
sleep 2
key r
measure replay-prompt
key Escape

printf 'idle worst screen: %d.%d %% of one core over %d s each (ceiling %d %%, aim under 1 %%)\n' \
    $((worst / 10)) $((worst % 10)) "$seconds" "$limit"
exit $status
