#!/usr/bin/env bash
# A short game in the real window under Xvfb, with real X key and mouse
# events: a move on the keys, a move with two clicks, and the panel and the
# board as a headless run given the same input shows them; then ESC back to
# the intro and ESC again ends the program by itself.
# Usage: bash window_game.sh TAVRO_BINARY [BUILD_DIR]
set -u

tavro=$(realpath "$1")
if ! command -v Xvfb >/dev/null 2>&1; then
    echo "skipped: no Xvfb"
    exit 0
fi
if ! command -v xdotool >/dev/null 2>&1; then
    echo "FAIL: Xvfb is installed but xdotool is not"
    exit 1
fi

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    [ -n "${KEEP:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

# Board squares of two screenshots compared, and closing a window the way a
# window manager does, through libX11 and zlib alone.
cat >"$work/tool.py" <<'PY'
import ctypes, struct, sys, zlib
from ctypes import c_char_p, c_int, c_long, c_ulong, c_void_p

def read_png(path):
    data = open(path, "rb").read()
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    n = {2: 3, 6: 4}[colour]
    raw, stride, out, prev = zlib.decompress(idat), w * n, bytearray(), bytearray(w * n)
    for y in range(h):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - n] if i >= n else 0
            b, c = prev[i], prev[i - n] if i >= n else 0
            if kind == 1: line[i] = (line[i] + a) & 255
            elif kind == 2: line[i] = (line[i] + b) & 255
            elif kind == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        out += line
        prev = line
    return w, h, [tuple(out[i:i + 3]) for i in range(0, len(out), n)]

def squares(first, second, skip_column, skip_row):
    """The 64 squares of the 8x8 vga board, all but the cursor's, alike."""
    a, b = read_png(first), read_png(second)
    if a[:2] != b[:2] or a[:2] != (640, 480):
        sys.exit("sizes differ or not the vga screen: %s %s" % (a[:2], b[:2]))
    for c in range(1, 9):
        for r in range(1, 9):
            if (c, r) == (skip_column, skip_row):
                continue
            for y in range(18 + (r - 1) * 48, 18 + r * 48):
                row = slice(y * 640 + 8 + (c - 1) * 48, y * 640 + 8 + c * 48)
                if a[2][row] != b[2][row]:
                    sys.exit("square %d,%d differs" % (c, r))

def close(window):
    x = ctypes.CDLL("libX11.so.6")
    x.XOpenDisplay.restype = c_void_p
    x.XOpenDisplay.argtypes = [c_char_p]
    x.XInternAtom.restype = c_ulong
    x.XInternAtom.argtypes = [c_void_p, c_char_p, c_int]
    x.XSendEvent.argtypes = [c_void_p, c_ulong, c_int, c_long, c_void_p]
    x.XFlush.argtypes = [c_void_p]
    x.XCloseDisplay.argtypes = [c_void_p]
    display = x.XOpenDisplay(None)
    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", c_int), ("serial", c_ulong), ("send_event", c_int),
                    ("display", c_void_p), ("window", c_ulong), ("message_type", c_ulong),
                    ("format", c_int), ("data", c_long * 5)]
    class XEvent(ctypes.Union):
        _fields_ = [("xclient", ClientMessage), ("pad", c_long * 24)]
    event = XEvent()
    event.xclient.type = 33
    event.xclient.window = window
    event.xclient.message_type = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    x.XSendEvent(display, window, 0, 0, ctypes.byref(event))
    x.XFlush(display)
    x.XCloseDisplay(display)

if sys.argv[1] == "squares": squares(sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5]))
elif sys.argv[1] == "close": close(int(sys.argv[2]))
PY
tool() { python3 "$work/tool.py" "$@"; }

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -1 "$work/display")"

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
        tool close "$window"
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
tool squares "$work/game/window.png" "$work/headless/headless.png" 4 3 ||
    fail "the window's board differs from the headless one"

# 2. ESC on the board goes back to the intro, ESC there ends the program.
start_game out
xdotool key --delay 300 space space Escape
sleep 1
xdotool key Escape
finish_game out 5
[ "$ended_itself" -eq 1 ] || fail "out: ESC on the intro did not end the program"

echo "ok: a short game in the window under Xvfb"
