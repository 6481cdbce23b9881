#!/usr/bin/env bash
# The window backend under Xvfb: the real binary opens its window, takes real
# X key events, ends cleanly when its window is closed, shows exactly the
# picture it saves, and saves the same screen as a headless run given the
# same keys.
# Usage: bash window_notice.sh TAVRO_BINARY [BUILD_DIR]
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
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

# X helpers through libX11 itself (no extra tools needed): close a window the
# way a window manager does, grab a window's pixels, and compare pictures.
cat >"$work/xtool.py" <<'PY'
import ctypes, struct, sys, time, zlib
from ctypes import POINTER, c_char_p, c_int, c_long, c_uint, c_ulong, c_void_p

def open_x():
    x = ctypes.CDLL("libX11.so.6")
    x.XOpenDisplay.restype = c_void_p
    x.XOpenDisplay.argtypes = [c_char_p]
    x.XInternAtom.restype = c_ulong
    x.XInternAtom.argtypes = [c_void_p, c_char_p, c_int]
    x.XSendEvent.argtypes = [c_void_p, c_ulong, c_int, c_long, c_void_p]
    x.XFlush.argtypes = [c_void_p]
    x.XCloseDisplay.argtypes = [c_void_p]
    display = x.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the display")
    return x, display

class ClientMessage(ctypes.Structure):
    _fields_ = [("type", c_int), ("serial", c_ulong), ("send_event", c_int),
                ("display", c_void_p), ("window", c_ulong), ("message_type", c_ulong),
                ("format", c_int), ("data", c_long * 5)]

class XEvent(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", c_long * 24)]

class XImage(ctypes.Structure):
    _fields_ = [("width", c_int), ("height", c_int), ("xoffset", c_int), ("format", c_int),
                ("data", c_void_p), ("byte_order", c_int), ("bitmap_unit", c_int),
                ("bitmap_bit_order", c_int), ("bitmap_pad", c_int), ("depth", c_int),
                ("bytes_per_line", c_int), ("bits_per_pixel", c_int)]

def close(window):
    x, display = open_x()
    event = XEvent()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = window
    event.xclient.message_type = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = x.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    x.XSendEvent(display, window, 0, 0, ctypes.byref(event))
    x.XFlush(display)
    x.XCloseDisplay(display)

def grab(window):
    """The window's pixels as three planes (red, green, blue) and its size."""
    x, display = open_x()
    class Attributes(ctypes.Structure):
        _fields_ = [("x", c_int), ("y", c_int), ("width", c_int), ("height", c_int),
                    ("pad", c_long * 32)]
    attributes = Attributes()
    x.XGetWindowAttributes.argtypes = [c_void_p, c_ulong, c_void_p]
    x.XGetWindowAttributes(display, window, ctypes.byref(attributes))
    x.XGetImage.restype = POINTER(XImage)
    x.XGetImage.argtypes = [c_void_p, c_ulong, c_int, c_int, c_uint, c_uint, c_ulong, c_int]
    w, h = attributes.width, attributes.height
    image = x.XGetImage(display, window, 0, 0, w, h, 0xFFFFFFFF, 2).contents  # ZPixmap
    if image.bits_per_pixel != 32:
        sys.exit("unexpected X pixel format")
    raw = ctypes.string_at(image.data, image.bytes_per_line * h)
    x.XCloseDisplay(display)
    px = b"".join(raw[y * image.bytes_per_line:y * image.bytes_per_line + 4 * w] for y in range(h))
    return w, h, (px[2::4], px[1::4], px[0::4])  # BGRX in memory

def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(path + ": not a PNG")
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None:
        sys.exit(path + ": unsupported PNG format")
    raw, stride, out, prev = zlib.decompress(idat), w * channels, bytearray(), bytearray(w * channels)
    for y in range(h):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = prev[i], prev[i - channels] if i >= channels else 0
            if kind == 1: line[i] = (line[i] + a) & 255
            elif kind == 2: line[i] = (line[i] + b) & 255
            elif kind == 3: line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        out += line
        prev = line
    pixels = [tuple(out[i:i + 3]) for i in range(0, len(out), channels)]
    return w, h, pixels

def same_png(first, second, inside=None):
    a, b = read_png(first), read_png(second)
    if a[:2] != b[:2]:
        sys.exit("sizes differ: %dx%d and %dx%d" % (a[0], a[1], b[0], b[1]))
    w, h = a[:2]
    x0, y0, x1, y1 = inside or (0, 0, w, h)
    differ = sum(1 for y in range(y0, y1) for x in range(x0, x1)
                 if a[2][y * w + x] != b[2][y * w + x])
    if differ:
        sys.exit("%d pixels differ" % differ)

def expected_window(png, ww, wh, inside):
    """What a ww x wh window shows for a screenshot: the picture at the
    largest whole scale, centred on black, the two-colour screen doubled in
    height. Returns the scale, the planes and the window rectangle of the
    picture area inside (x0, y0, x1, y1 in picture pixels; None: all of the
    window)."""
    w, h, pixels = read_png(png)
    shown_h = 400 if h == 200 else h
    scale = max(1, min(ww // w, wh // shown_h))
    x0, y0 = (ww - w * scale) // 2, (wh - shown_h * scale) // 2
    planes = []
    for c in range(3):
        plane = bytearray(ww * wh)
        for wy in range(max(0, y0), min(wh, y0 + shown_h * scale)):
            src = ((wy - y0) * h // (shown_h * scale)) * w
            for wx in range(max(0, x0), min(ww, x0 + w * scale)):
                plane[wy * ww + wx] = pixels[src + (wx - x0) // scale][c]
        planes.append(bytes(plane))
    if inside is None:
        area = (0, 0, ww, wh)
    else:
        rows = shown_h * scale // h
        area = (x0 + inside[0] * scale, y0 + inside[1] * rows,
                x0 + inside[2] * scale, y0 + inside[3] * rows)
    return scale, planes, area

def differences(ww, planes, want, area):
    x0, y0, x1, y1 = area
    return sum(1 for c in range(3) for y in range(y0, y1)
               for a, b in zip(planes[c][y * ww + x0:y * ww + x1], want[c][y * ww + x0:y * ww + x1])
               if a != b)

def same_area(ww, planes, want, area):
    x0, y0, x1, y1 = area
    return all(planes[c][y * ww + x0:y * ww + x1] == want[c][y * ww + x0:y * ww + x1]
               for c in range(3) for y in range(y0, y1))

def wait_shows(window, png, seconds, inside):
    """Waits until the window shows exactly the screenshot's picture."""
    deadline, expected = time.time() + seconds, {}
    while True:
        ww, wh, planes = grab(window)
        if (ww, wh) not in expected:
            expected[(ww, wh)] = expected_window(png, ww, wh, inside)
        scale, want, area = expected[(ww, wh)]
        if same_area(ww, planes, want, area):
            print("window shows the picture at scale %d" % scale)
            return
        if time.time() > deadline:
            sys.exit("window and picture differ in %d channel values (scale %d)"
                     % (differences(ww, planes, want, area), scale))
        time.sleep(0.2)

command = sys.argv[1]
if command == "close": close(int(sys.argv[2]))
elif command == "shows":
    wait_shows(int(sys.argv[2]), sys.argv[3], float(sys.argv[4]), [int(v) for v in sys.argv[5:9]] or None)
elif command == "same": same_png(sys.argv[2], sys.argv[3], [int(v) for v in sys.argv[4:8]] or None)
PY
xtool() { python3 "$work/xtool.py" "$@"; }

# A free display: Xvfb picks the number and reports it when it is ready.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -1 "$work/display")"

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
