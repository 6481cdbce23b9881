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
# window; xdotool moves the pointer there and clicks.
click() {
    xdotool mousemove --window "$window" "$1" "$2"
    sleep 0.3
    xdotool click 1
    sleep 1
}

# 1. Space on the notice and the intro, F5 (two players), then Black's
#    11-15 on the keys (the cursor from D4 down-left, down, Enter, 9), and
#    White's 23-19 with two clicks (D3, then C4).
start_game game
xdotool key --delay 300 space space F5 1 2 Return 9
sleep 1
click 176 138
click 128 186
xdotool mousemove --window "$window" 630 470
sleep 2
finish_game game 0
[ "$ended_itself" -eq 0 ] || fail "game: the program ended before its window was closed"

mkdir -p "$work/headless"
cat >"$work/headless/script" <<'SCRIPT'
key space space f5 1 2 enter 9
wait 10
click 176 138
wait 10
click 128 186
mouse 630 470
wait 20
SCRIPT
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
