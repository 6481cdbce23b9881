#!/usr/bin/env bash
# Full screen in the real window under Xvfb, without a window manager and
# then under one (openbox, when installed): F11 and Alt+Enter switch it on
# and off, twice. Each time the whole screen (the
# root window) shows the board whole, at the largest whole scale, centred on
# black, and back in the window the picture is whole again; the game never
# sees the keys (its screen stays what a headless run without them shows).
# The start says at most that there is no sound device.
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
# window checked. The cursor square blinks: `shows` waits until the
# picture matches.
switch_twice() {
    local where=$1 keys
    for keys in F11 alt+Return; do
        xdotool key "$keys"
        sleep 0.5
        # The pointer follows the mouse: put it where it is in the headless
        # run, on the 1280x1024 screen the 640x480 picture at scale 2 from y = 32.
        xdotool mousemove $((630 * 2)) $((32 + 470 * 2))
        xtool shows 0 "$work/headless/board.png" 20 >/dev/null ||
            fail "$where, $keys: the full screen does not show the whole board centred"
        [ -n "${KEEP:-}" ] && xtool snap 0 "$work/full-$where-$keys.png"
        xdotool key "$keys"
        sleep 0.5
        xdotool mousemove --window "$window" 630 470
        xtool shows "$window" "$work/headless/board.png" 20 >/dev/null ||
            fail "$where, $keys: back in the window, the picture is not whole"
    done
}
switch_twice "no window manager"

# The same under a window manager, where full screen is its business.
if command -v openbox >/dev/null 2>&1; then
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    sleep 1.5
    xdotool windowactivate --sync "$window" 2>/dev/null
    switch_twice "openbox"
    kill "$wm_pid" 2>/dev/null
fi
kill -0 "$game_pid" 2>/dev/null || fail "the game ended: $(cat "$work/game/log")"

# A quiet start: nothing from the libraries on the terminal; Xvfb has no
# sound device, which the game says in its one line.
[ "$(grep -cv '^tavro: no sound device; playing silent$' "$work/game/log")" -eq 0 ] ||
    fail "the start was not quiet: $(cat "$work/game/log")"
[ "$(wc -l <"$work/game/log")" -le 1 ] || fail "more than one line at the start: $(cat "$work/game/log")"
echo "ok: full screen on and off, with and without a window manager, and a quiet start"
