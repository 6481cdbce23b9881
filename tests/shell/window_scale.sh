#!/usr/bin/env bash
# A --scale larger than the desktop: the window is held to the largest scale
# that fits (2 on the 1280x1024 Xvfb screen), and the game says so in one line.
# Usage: bash window_scale.sh TAVRO_BINARY [BUILD_DIR]
set -u

tavro=$(realpath "$1")
. "$(dirname "${BASH_SOURCE[0]}")/lib/xvfb.sh"
require_xvfb
require_xdotool
start_xvfb

(cd "$work" && exec "$tavro" --scale 9) >"$work/log" 2>&1 &
game_pid=$!
window=$(timeout 20 xdotool search --sync --name '^tavro$' | head -1)
[ -n "$window" ] || fail "no window appeared: $(cat "$work/log")"
size=$(xdotool getwindowgeometry "$window" | sed -n 's/ *Geometry: //p')
[ "$size" = "1280x960" ] || fail "the window is $size, not 1280x960"
sleep 1
grep -qx 'tavro: scale 9 does not fit the 1280x1024 desktop; using 2' "$work/log" ||
    fail "no one-line notice: $(cat "$work/log")"
[ "$(grep -c 'scale' "$work/log")" -eq 1 ] || fail "more than one line about the scale"
xtool close "$window"
echo "ok: a scale too large for the desktop is held to it"
