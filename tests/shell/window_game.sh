#!/usr/bin/env bash
# A short game in the real window under Xvfb, with real X key and mouse
# events: a move on the keys, a move with two clicks, and the panel and the
# board as a headless run given the same input shows them; then ESC back to
# the intro and ESC again ends the program by itself.
# Usage: bash window_game.sh TAVRO_BINARY [BUILD_DIR]
set -u

tavro=$(realpath "$1")
. "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"
require_xvfb
require_xdotool
start_xvfb

# Starts the game at scale 1, so the window's pixels are the screen's, and
# waits past the memory report to the notice screen.
start_game() {
    local name=$1
    mkdir -p "$work/$name"
    (cd "$work/$name" && exec "$tavro" --scale 1 --screenshot "$work/$name/window.png" \
        --text-dump "$work/$name/window.txt") >"$work/$name/log" 2>&1 &
    game_pid=$!
    window=$(timeout 20 xdotool search --sync --name '^tavro$' | head -1)
    [ -n "$window" ] || fail "$name: no window appeared: $(cat "$work/$name/log")"
    xdotool windowfocus --sync "$window" 2>/dev/null
    sleep 3
}

# Ends the game (closing its window unless it ends by itself within the
# given seconds) and checks for a clean exit; sets ended_itself.
finish_game() {
    local name=$1 seconds=$2 status=0
    ended_itself=1
    for _ in $(seq $((seconds * 10))); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$game_pid" 2>/dev/null; then
        ended_itself=0
        xtool close "$window"
    fi
    for _ in $(seq 100); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$game_pid" 2>/dev/null && fail "$name: still running 10 s after its window was closed"
    wait "$game_pid" || status=$?
    game_pid=""
    [ "$status" -eq 0 ] || fail "$name: exit status $status: $(cat "$work/$name/log")"
}

# The window's pixel (x, y) at scale 1: the vga screen fills the 640x480
# window; xdotool moves the pointer there and clicks, holding the button
# as a hand does: the game reads the button's state when it polls, and on
# a busy machine a press and release sent at once can both pass between
# two polls.
click() {
    xdotool mousemove --window "$window" "$1" "$2"
    sleep 0.3
    xdotool mousedown 1
    sleep 0.25
    xdotool mouseup 1
    sleep 1
}

# The script's key names as xdotool knows them.
xdotool_keys() {
    local key
    for key in "$@"; do
        case $key in
        f[0-9]*) printf '%s ' "F${key#f}" ;;
        enter) printf 'Return ' ;;
        *) printf '%s ' "$key" ;;
        esac
    done
}

# Plays the opening script's keys, clicks and pointer moves as real X
# events, each given the time to be taken (the script's waits are the
# headless run's); its comments and waits are passed over.
play_opening() {
    local command rest
    # shellcheck disable=SC2046,SC2086 # the words of a line are its arguments
    while read -r command rest; do
        case $command in
        key)
            xdotool key --delay 300 $(xdotool_keys $rest)
            sleep 1
            ;;
        click) click $rest ;;
        mouse)
            xdotool mousemove --window "$window" $rest
            sleep 2
            ;;
        esac
    done <"$opening"
}

# 1. The two opening moves of the script tests/opening_moves.script, in the
#    window and in a headless run.
opening=$(dirname "${BASH_SOURCE[0]}")/../opening_moves.script
start_game game
play_opening
finish_game game 0
[ "$ended_itself" -eq 0 ] || fail "game: the program ended before its window was closed"

mkdir -p "$work/headless"
cp "$opening" "$work/headless/script"
(cd "$work/headless" && "$tavro" --headless --script script --screenshot headless.png \
    --text-dump headless.txt) >"$work/headless/log" 2>&1 || fail "headless run failed"

grep -q "Move:23-19" "$work/game/window.txt" || fail "the window's panel shows no 23-19: $(cat "$work/game/window.txt")"
grep -q "BLACK move." "$work/game/window.txt" || fail "the window's panel does not give Black the move"
diff <(sed 's/ *$//' "$work/game/window.txt") <(sed 's/ *$//' "$work/headless/headless.txt") >/dev/null ||
    fail "window and headless text dumps differ"
# The cursor square (D3, where the first click put it) blinks on its own clock.
xtool squares "$work/game/window.png" "$work/headless/headless.png" 4 3 ||
    fail "the window's board differs from the headless one"

# 2. ESC on the board goes back to the intro, ESC there ends the program.
start_game out
xdotool key --delay 300 space space Escape
sleep 1
xdotool key Escape
finish_game out 5
[ "$ended_itself" -eq 1 ] || fail "out: ESC on the intro did not end the program"

echo "ok: a short game in the window under Xvfb"
