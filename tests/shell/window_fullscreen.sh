#!/usr/bin/env bash
# Full screen in the real window under Xvfb: without a window manager, under
# twm (a reparenting manager with title bars and no full-screen state of its
# own) and under openbox (which keeps one), each when installed. F11 and
# Alt+Enter switch it on and off, each key twice, and each time the whole
# screen (the root window) shows the board whole, at the largest whole scale,
# centred on black, with no title bar or border; back in the window the
# picture is whole again, and the window is exactly where and as large as
# before: it never drifts. The game outlives each manager's end (which
# destroys the frames it put around the window). The game never sees the
# keys (its screen stays what a headless run without them shows). The start
# says at most that there is no sound device. With KEEP=1 the screens are
# kept as pictures.
# Usage: bash window_fullscreen.sh TAVRO_BINARY [BUILD_DIR]
set -u

tavro=$(realpath "$1")
. "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"
require_xvfb
require_xdotool
start_xvfb

mkdir -p "$work/headless" "$work/game"
printf 'key space space\nmouse 630 470\nwait 20\n' >"$work/headless/script"
(cd "$work/headless" && "$tavro" --headless --script script --screenshot board.png) \
    >"$work/headless/log" 2>&1 || fail "headless run failed: $(cat "$work/headless/log")"

(cd "$work/game" && exec "$tavro" --scale 1) >"$work/game/log" 2>&1 &
game_pid=$!
window=$(timeout 20 xdotool search --sync --name '^tavro$' | head -1)
[ -n "$window" ] || fail "no window appeared: $(cat "$work/game/log")"
xdotool windowfocus --sync "$window" 2>/dev/null
sleep 3
xdotool key --delay 300 space space
# The pointer where the headless run puts it; it stays there in mode pixels.
xdotool mousemove --window "$window" 630 470
xtool shows "$window" "$work/headless/board.png" 20 >/dev/null || fail "the window does not show the board"

# Full screen on with the keys, the whole screen checked, and off again, the
# window checked where it was. The cursor square blinks: `shows` waits until
# the picture matches.
switch_on_and_off() {
    local where=$1 keys round windowed
    windowed=$(xtool place "$window")
    for keys in F11 alt+Return; do
        for round in 1 2; do
            xdotool key "$keys"
            sleep 0.5
            # The pointer follows the mouse: put it where it is in the headless
            # run, on the 1280x1024 screen the 640x480 picture at scale 2 from y = 32.
            xdotool mousemove $((630 * 2)) $((32 + 470 * 2))
            xtool shows 0 "$work/headless/board.png" 20 >/dev/null ||
                fail "$where, $keys, round $round: the full screen does not show the whole board centred"
            [ -n "${KEEP:-}" ] && xtool snap 0 "$work/full-$where-$keys-$round.png"
            xdotool key "$keys"
            xtool at "$window" $windowed 10 ||
                fail "$where, $keys, round $round: back from full screen the window has moved"
            xdotool mousemove --window "$window" 630 470
            xtool shows "$window" "$work/headless/board.png" 20 >/dev/null ||
                fail "$where, $keys, round $round: back in the window, the picture is not whole"
            [ -n "${KEEP:-}" ] && xtool snap 0 "$work/windowed-$where-$keys-$round.png"
        done
    done
}
switch_on_and_off "no window manager"

# The same under window managers, which put the window in a frame: twm has no
# full-screen state, openbox has one. Each is ended before the next starts.
for manager in twm openbox; do
    if ! command -v "$manager" >/dev/null 2>&1; then
        echo "skipped: $manager is not installed"
        continue
    fi
    case $manager in
        twm) twm >"$work/twm.log" 2>&1 & ;;
        openbox) openbox --sm-disable >"$work/openbox.log" 2>&1 & ;;
    esac
    wm_pid=$!
    xtool framed "$window" 10 || fail "$manager did not take the window"
    sleep 1
    xdotool windowactivate --sync "$window" 2>/dev/null
    xdotool mousemove --window "$window" 630 470
    switch_on_and_off "$manager"
    kill "$wm_pid" 2>/dev/null
    wait "$wm_pid" 2>/dev/null
done
kill -0 "$game_pid" 2>/dev/null || fail "the game ended: $(cat "$work/game/log")"

# A quiet start: nothing from the libraries on the terminal; Xvfb has no
# sound device, which the game says in its one line.
[ "$(grep -cv '^tavro: no sound device; playing silent$' "$work/game/log")" -eq 0 ] ||
    fail "the start was not quiet: $(cat "$work/game/log")"
[ "$(wc -l <"$work/game/log")" -le 1 ] || fail "more than one line at the start: $(cat "$work/game/log")"
echo "ok: full screen on and off, without a window manager, under twm and openbox, and a quiet start"
