#!/usr/bin/env bash
# The window backend under Xvfb: the real binary opens its window, takes real
# X key events, ends cleanly when its window is closed, shows exactly the
# picture it saves, and saves the same screen as a headless run given the
# same keys.
# Usage: bash window_notice.sh TAVRO_BINARY [BUILD_DIR]
set -u

tavro=$(realpath "$1")
. "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"
require_xvfb
require_xdotool
start_xvfb

# The headless backend given a script: writes headless.png and headless.txt
# into the run's folder.
headless_run() {
    local name=$1 script=$2
    mkdir -p "$work/$name"
    printf '%b\n' "$script" >"$work/$name/script"
    (cd "$work/$name" && "$tavro" --headless --script script --screenshot headless.png \
        --text-dump headless.txt) >"$work/$name/headless.log" 2>&1 ||
        fail "$name: headless run failed: $(cat "$work/$name/headless.log")"
}

# Starts the game in its own folder, sets game_pid and window, and waits
# until the window shows the notice screen exactly as the headless run saved
# it (after the memory report and its 25-tick pause).
start_game() {
    local name=$1
    mkdir -p "$work/$name"
    (cd "$work/$name" && exec "$tavro" --screenshot "$work/$name/window.png" \
        --text-dump "$work/$name/window.txt") >"$work/$name/log" 2>&1 &
    game_pid=$!
    window=$(timeout 20 xdotool search --sync --name '^tavro$' | head -1)
    [ -n "$window" ] || fail "$name: no window appeared: $(cat "$work/$name/log")"
    xtool shows "$window" "$work/notice/headless.png" 30 ||
        fail "$name: the window does not show the notice screen"
    xdotool windowfocus --sync "$window" 2>/dev/null
    sleep 0.2
}

# Gives the game the given seconds to end by itself; sets ended_itself.
await_end() {
    local seconds=$1
    for _ in $(seq $((seconds * 10))); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    ended_itself=1
    kill -0 "$game_pid" 2>/dev/null && ended_itself=0
}

# Closes the window if the game still runs; then checks for a clean exit and
# the exit files.
finish_game() {
    local name=$1
    kill -0 "$game_pid" 2>/dev/null && xtool close "$window"
    local status=0
    for _ in $(seq 100); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$game_pid" 2>/dev/null && fail "$name: still running 10 s after its window was closed"
    wait "$game_pid" || status=$?
    game_pid=""
    [ "$status" -eq 0 ] || fail "$name: exit status $status: $(cat "$work/$name/log")"
    [ -s "$work/$name/window.png" ] || fail "$name: no screenshot written"
    [ -s "$work/$name/window.txt" ] || fail "$name: no text dump written"
}

# The window run's exit files against the headless run's: the same text
# grid, and the same picture (within the given area, if any).
compare_runs() {
    local name=$1
    shift
    cmp -s "$work/$name/window.txt" "$work/$name/headless.txt" ||
        fail "$name: window and headless text dumps differ"
    xtool same "$work/$name/window.png" "$work/$name/headless.png" "$@" ||
        fail "$name: window and headless screenshots differ"
}

# After the keys: gives the game 3 seconds to end by itself. If it does, the
# same keys run headless to the program's own end, and the exit files must
# be the same. If it does not (it waits at its next screen), the headless
# run ends where it is waiting too; the window must come to show that screen
# before it is closed, and the exit files must match. That screen (the intro)
# changes its border all the time, so only the area inside the border (in
# pixels) is compared.
settle_and_compare() {
    local name=$1 script=$2
    shift 2
    await_end 3
    if [ "$ended_itself" -eq 1 ]; then
        finish_game "$name"
        headless_run "$name" "$script\nwait 1000"
        compare_runs "$name"
    else
        headless_run "$name" "$script"
        xtool shows "$window" "$work/$name/headless.png" 20 "$@" ||
            fail "$name: the window does not show the screen the keys lead to"
        finish_game "$name"
        compare_runs "$name" "$@"
    fi
}

VGA_INSIDE="32 36 608 450"  # within the border of the 640x480 intro
CGA_INSIDE="32 12 608 182"  # within the border of the 640x200 one

# 1. Closed at the notice screen: the window shows exactly the picture the
#    headless run saves there, and the program ends at once, normally, with
#    the same exit files.
headless_run notice "# no keys: the notice screen waits"
grep -q "(or type c,e,v)" "$work/notice/headless.txt" || fail "notice: no notice screen headless"
start_game notice
finish_game notice
compare_runs notice

# 2. A space typed on the notice screen as a real X key event: the game goes
#    on to the VGA screen.
start_game space
xdotool key --delay 50 space
settle_and_compare space "key space" $VGA_INSIDE

# 3. A left click in the middle of the window instead: a real X button press
#    and release, which the game must see although they come together. The
#    middle of the 640x400 text picture is the mouse's 320,100.
start_game click
xdotool mousemove --window "$window" 640 480 click 1
settle_and_compare click "click 320 100" $VGA_INSIDE

# 4. "c" chooses the 640x200 screen, which the window shows at double height.
start_game cga
xdotool key --delay 50 c
settle_and_compare cga "key c" $CGA_INSIDE

echo "ok: window backend under Xvfb"
