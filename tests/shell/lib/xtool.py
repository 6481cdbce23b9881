"""X and PNG helpers for the window tests, through libX11 and zlib alone:
close a window the way a window manager does, grab its pixels, and compare
pictures."""
import ctypes, os, struct, sys, time, zlib
from ctypes import POINTER, c_char_p, c_int, c_long, c_uint, c_ulong, c_void_p

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "tools"))
from png_read import read_png  # noqa: E402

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
    """The window's pixels as three planes (red, green, blue) and its size;
    window 0 is the root window (the whole screen)."""
    x, display = open_x()
    if window == 0:
        x.XDefaultRootWindow.restype = c_ulong
        x.XDefaultRootWindow.argtypes = [c_void_p]
        window = x.XDefaultRootWindow(display)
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

def tree(x, display, window):
    """The window's root and parent."""
    root, parent, children, count = c_ulong(), c_ulong(), c_void_p(), c_uint()
    x.XQueryTree.argtypes = [c_void_p, c_ulong, c_void_p, c_void_p, c_void_p, c_void_p]
    x.XQueryTree(display, window, ctypes.byref(root), ctypes.byref(parent),
                 ctypes.byref(children), ctypes.byref(count))
    if children:
        x.XFree(children)
    return root.value, parent.value

def place(window):
    """Where the window's content is on the screen: x y width height."""
    x, display = open_x()
    root, _ = tree(x, display, window)
    at_x, at_y, child = c_int(), c_int(), c_ulong()
    x.XTranslateCoordinates.argtypes = [c_void_p, c_ulong, c_ulong, c_int, c_int,
                                        c_void_p, c_void_p, c_void_p]
    x.XTranslateCoordinates(display, window, root, 0, 0, ctypes.byref(at_x), ctypes.byref(at_y),
                            ctypes.byref(child))
    ignore, width, height, border, depth = c_ulong(), c_uint(), c_uint(), c_uint(), c_uint()
    x.XGetGeometry.argtypes = [c_void_p, c_ulong, c_void_p, c_void_p, c_void_p, c_void_p,
                               c_void_p, c_void_p, c_void_p]
    x.XGetGeometry(display, window, ctypes.byref(ignore), ctypes.byref(c_int()),
                   ctypes.byref(c_int()), ctypes.byref(width), ctypes.byref(height),
                   ctypes.byref(border), ctypes.byref(depth))
    x.XCloseDisplay(display)
    return "%d %d %d %d" % (at_x.value, at_y.value, width.value, height.value)

def wait_place(window, want, seconds):
    """Waits until the window's content is at want (x y width height)."""
    deadline = time.time() + seconds
    while place(window) != want:
        if time.time() > deadline:
            sys.exit("the window is at %s, not at %s" % (place(window), want))
        time.sleep(0.1)

def wait_framed(window, seconds):
    """Waits until a window manager has put the window in a frame of its own."""
    deadline = time.time() + seconds
    while True:
        x, display = open_x()
        root, parent = tree(x, display, window)
        x.XCloseDisplay(display)
        if parent != root:
            return
        if time.time() > deadline:
            sys.exit("no window manager framed the window")
        time.sleep(0.1)

def write_png(path, w, h, planes):
    rgb = bytearray(w * h * 3)
    for c in range(3):
        rgb[c::3] = planes[c]
    rows = b"".join(b"\0" + bytes(rgb[y * w * 3:(y + 1) * w * 3]) for y in range(h))
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                  + chunk(b"IDAT", zlib.compress(rows, 6)) + chunk(b"IEND", b""))

def snap(window, path):
    """Saves what the window (0: the whole screen) shows as a PNG."""
    w, h, planes = grab(window)
    write_png(path, w, h, planes)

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

command = sys.argv[1]
if command == "close": close(int(sys.argv[2]))
elif command == "shows":
    wait_shows(int(sys.argv[2]), sys.argv[3], float(sys.argv[4]), [int(v) for v in sys.argv[5:9]] or None)
elif command == "place": print(place(int(sys.argv[2], 0)))
elif command == "at": wait_place(int(sys.argv[2], 0), " ".join(sys.argv[3:7]), float(sys.argv[7]))
elif command == "framed": wait_framed(int(sys.argv[2], 0), float(sys.argv[3]))
elif command == "snap": snap(int(sys.argv[2], 0), sys.argv[3])
elif command == "squares": squares(sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5]))
elif command == "same": same_png(sys.argv[2], sys.argv[3], [int(v) for v in sys.argv[4:8]] or None)
