# Shared set-up of the window tests and the idle benchmark: a work folder,
# clean-up of the game and the X server, a private Xvfb on a free display,
# and the X helper tool. Source it; it sets work, xvfb_pid, game_pid.

shell_lib=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Ends the calling script with a skip when there is no Xvfb to run on.
require_xvfb() {
    if ! command -v Xvfb >/dev/null 2>&1; then
        echo "skipped: no Xvfb"
        exit 0
    fi
}

require_xdotool() {
    if ! command -v xdotool >/dev/null 2>&1; then
        echo "FAIL: Xvfb is installed but xdotool is not"
        exit 1
    fi
}

fail() {
    echo "FAIL: $*"
    exit 1
}

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    if [ -n "${KEEP:-}" ]; then echo "kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

xtool() { python3 "$shell_lib/xtool.py" "$@"; }

# A free display: Xvfb picks the number and reports it when it is ready.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(head -1 "$work/display")"
}
