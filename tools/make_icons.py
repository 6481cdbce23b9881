#!/usr/bin/env python3
"""The desktop icons, drawn from the game's own piece art: a man cut out of a
screenshot of the opening board (the headless backend's), its square made
transparent, and scaled to each icon size (smoothly down, by whole pixels up).
Usage: make_icons.py SCREENSHOT OUTPUT_DIR SIZE..."""
import os, struct, sys, zlib

from png_read import read_png

def write_png(path, size, rgba):
    rows = b"".join(b"\0" + bytes(v for p in rgba[y * size:(y + 1) * size] for v in p) for y in range(size))
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))

def piece(path):
    """A black man of the opening board (the square of column 1, row 6 of the
    640x480 screen: 48 pixels from x 8, y 258), on a transparent ground."""
    w, h, pixels = read_png(path)
    if (w, h) != (640, 480):
        sys.exit(path + ": not the 640x480 screen")
    x0, y0, n = 8, 18 + 5 * 48, 48
    ground = pixels[(y0 + 1) * w + x0 + 1]
    return n, [(0, 0, 0, 0) if p == ground else p + (255,)
               for y in range(y0, y0 + n) for p in pixels[y * w + x0:y * w + x0 + n]]

def scaled(n, rgba, size):
    if size >= n:  # by whole pixels: sharp, as the game shows it
        return [rgba[(y * n // size) * n + x * n // size] for y in range(size) for x in range(size)]
    out = []
    for y in range(size):
        for x in range(size):
            ys = range(y * n // size, max(y * n // size + 1, (y + 1) * n // size))
            xs = range(x * n // size, max(x * n // size + 1, (x + 1) * n // size))
            box = [rgba[j * n + i] for j in ys for i in xs]
            alpha = sum(p[3] for p in box)
            if alpha == 0:
                out.append((0, 0, 0, 0))
                continue
            out.append(tuple(sum(p[c] * p[3] for p in box) // alpha for c in range(3)) + (alpha // len(box),))
    return out

n, rgba = piece(sys.argv[1])
for size in map(int, sys.argv[3:]):
    folder = os.path.join(sys.argv[2], "%dx%d" % (size, size), "apps")
    os.makedirs(folder, exist_ok=True)
    write_png(os.path.join(folder, "tavro.png"), size, scaled(n, rgba, size))
