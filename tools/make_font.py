#!/usr/bin/env python3
"""Builds the code page 437 glyph tables (8x16 and 8x8) from Debian console fonts.

The glyphs come from the PSF fonts of console-setup (and GNU Unifont's console
font) in /usr/share/consolefonts; each font carries a Unicode table, so every
code page 437 character is looked up by its Unicode meaning through the
program's own table (cp437_unicode in src/platform/charset.cpp). A glyph
missing from the first font is taken from the next one in the chain; for the
8x8 table an 8x16 glyph is reduced by OR-ing each pair of rows. No ROM font
is copied.

Usage: make_font.py OUTPUT.cpp [--font-dir DIR] [--charset CHARSET.cpp] [--report]
"""

import argparse
import gzip
import os
import re
import struct
import sys

# The program's code page 437 table (code to Unicode, all 256 codes) lives in
# the character-set unit; the glyphs are looked up by the meanings it gives.
CHARSET_SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "platform", "charset.cpp")


def read_cp437(path):
    """The 256 code points of the cp437_unicode table in the C++ source at path."""
    with open(path) as f:
        text = f.read()
    found = re.search(r"cp437_unicode\[256\]\s*=\s*\{(.*?)\};", text, re.S)
    if not found:
        sys.exit("make_font.py: no cp437_unicode table in %s" % path)
    body = re.sub(r"//[^\n]*", "", found.group(1))
    table = [int(v, 16) for v in re.findall(r"0x([0-9A-Fa-f]+)", body)]
    if len(table) != 256:
        sys.exit("make_font.py: the cp437_unicode table in %s has %d codes, not 256" % (path, len(table)))
    return table

# Near equivalents tried when a font lacks the exact code point (the fonts
# often carry one of a pair of look-alike characters but not the other).
ALTERNATIVES = {
    0x2219: [0x00B7, 0x2022],   # bullet operator
    0x00B7: [0x2219],
    0x25AC: [0x2585, 0x2583],   # black rectangle
    0x25BA: [0x25B6],           # pointers
    0x25C4: [0x25C0],
    0x00A0: [0x0020],           # no-break space
    0x03B5: [0x2208],           # epsilon / element of
    0x00DF: [0x03B2],           # sharp s / beta
    0x00B5: [0x03BC],           # micro / mu
    0x03A9: [0x2126],           # omega / ohm
    0x2302: [0x2302],
}

# The 8-pixel console fonts carry damaged glyphs for the Greek block of the
# code page (0xE0..0xEF: alpha shows a sharp s, pi an identity sign, infinity
# is blank, and so on, in every VGA8 font of console-setup), so those codes
# take their 8x8 glyph from the 8x16 chain.
DAMAGED_IN_8 = range(0xE0, 0xF0)

FONTS_16 = ["Uni2-VGA16", "Uni1-VGA16", "Lat15-VGA16", "Lat2-VGA16",
            "Greek-VGA16", "FullGreek-VGA16", "Lat7-VGA16", "Lat38-VGA16",
            "CyrSlav-VGA16", "Uni3-TerminusBoldVGA16", "Unifont-APL8x16"]
FONTS_8 = ["Uni2-VGA8", "Uni1-VGA8", "Lat15-VGA8", "Lat2-VGA8",
           "Greek-VGA8", "FullGreek-VGA8", "Lat7-VGA8", "Lat38-VGA8",
           "CyrSlav-VGA8"]


def add_mapping(table, code_point, index, primary):
    old = table.get(code_point)
    if old is None or (primary and not old[1]):
        table[code_point] = (index, primary)


def read_psf(path):
    """Returns (height, width, glyphs, {code point: (glyph index, primary)}).

    A glyph's Unicode list starts with the character it was drawn for; the
    code points after it are stand-ins the font offers (the Uni fonts show
    double box lines with the single-line glyph, for instance), so those
    are marked as not primary.
    """
    with gzip.open(path, "rb") if path.endswith(".gz") else open(path, "rb") as f:
        data = f.read()
    if data[:2] == b"\x36\x04":                      # PSF1
        mode, height = data[2], data[3]
        count = 512 if mode & 1 else 256
        width, size, offset = 8, height, 4
        glyphs = [data[offset + i * size: offset + (i + 1) * size] for i in range(count)]
        table = {}
        if mode & 2:                                  # Unicode table: uint16 lists
            pos = offset + count * size
            for index in range(count):
                in_sequence = False
                first = True
                while pos + 1 < len(data):
                    (value,) = struct.unpack_from("<H", data, pos)
                    pos += 2
                    if value == 0xFFFF:
                        break
                    if value == 0xFFFE:
                        in_sequence = True
                    elif not in_sequence:
                        add_mapping(table, value, index, first)
                        first = False
        return height, width, glyphs, table
    if data[:4] == b"\x72\xb5\x4a\x86":              # PSF2
        (_, _, header, flags, count, size, height, width) = struct.unpack_from("<8I", data, 0)
        glyphs = [data[header + i * size: header + (i + 1) * size] for i in range(count)]
        table = {}
        if flags & 1:                                 # Unicode table: UTF-8, 0xFE sequences, 0xFF end
            pos = header + count * size
            for index in range(count):
                end = data.index(b"\xff", pos)
                entry = data[pos:end]
                pos = end + 1
                single = entry.split(b"\xfe")[0]
                for position, ch in enumerate(single.decode("utf-8", errors="ignore")):
                    add_mapping(table, ord(ch), index, position == 0)
        return height, width, glyphs, table
    raise ValueError("not a PSF font: " + path)


def load_chain(font_dir, names):
    fonts = []
    for name in names:
        path = os.path.join(font_dir, name + ".psf.gz")
        if not os.path.exists(path):
            continue
        height, width, glyphs, table = read_psf(path)
        if width != 8 or not table:
            continue
        fonts.append((name, height, glyphs, table))
    return fonts


def find_glyph(fonts, code_point):
    """The glyph for the code point: from the first font that has one drawn
    for it, else the first stand-in a font offers, else a near equivalent.
    A blank glyph counts as missing (only the spaces are blank)."""
    candidates = [code_point] + ALTERNATIVES.get(code_point, [])
    blank_ok = code_point in (0x0020, 0x00A0)
    for want_primary in (True, False):
        for candidate in candidates:
            for name, height, glyphs, table in fonts:
                entry = table.get(candidate)
                if entry and (entry[1] or not want_primary):
                    rows = bytes(glyphs[entry[0]][:height])
                    if blank_ok or any(rows):
                        return name, height, rows
    return None


def scale_to(rows, height):
    """Fits a glyph of 8 or 16 rows into height rows (16 to 8 by OR-ing row pairs)."""
    if len(rows) == height:
        return rows
    if len(rows) == 2 * height:
        return bytes(rows[2 * i] | rows[2 * i + 1] for i in range(height))
    if 2 * len(rows) == height:
        return bytes(rows[i // 2] for i in range(height))
    raise ValueError("cannot scale a glyph of %d rows to %d" % (len(rows), height))


def build_table(cp437, fonts, height, missing, fallback=None, avoid=()):
    """The table of one height; codes in avoid are looked up in fallback only."""
    table = bytearray(256 * height)
    for code in range(256):
        code_point = cp437[code]
        if code_point == 0:
            continue                                  # code 0 stays blank
        found = find_glyph(fallback if code in avoid else fonts, code_point)
        if found is None:
            missing.append((height, code))
            continue
        table[code * height:(code + 1) * height] = scale_to(found[2], height)
    return table


def emit(out, name, data, per_line):
    out.append("const uint8_t %s[%d] = {" % (name, len(data)))
    for i in range(0, len(data), per_line):
        out.append("    " + ", ".join("0x%02X" % b for b in data[i:i + per_line]) + ",")
    out.append("};")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("output")
    parser.add_argument("--font-dir", default="/usr/share/consolefonts")
    parser.add_argument("--charset", default=CHARSET_SOURCE, help="the C++ source holding the cp437_unicode table")
    parser.add_argument("--report", action="store_true", help="list the codes left without a glyph")
    args = parser.parse_args()

    chain16 = load_chain(args.font_dir, FONTS_16)
    chain8 = load_chain(args.font_dir, FONTS_8) + chain16
    if not chain16:
        sys.exit("make_font.py: no 8x16 console font found in %s "
                 "(install console-setup-linux or psf-unifont)" % args.font_dir)

    cp437 = read_cp437(args.charset)
    missing = []
    table16 = build_table(cp437, chain16, 16, missing)
    table8 = build_table(cp437, chain8, 8, missing, fallback=chain16, avoid=DAMAGED_IN_8)

    out = ["// Generated by tools/make_font.py from the console fonts in %s; do not edit." % args.font_dir,
           "#include \"platform/font.h\"", "", "namespace platform::font {", ""]
    emit(out, "glyphs_8x16", table16, 16)
    out.append("")
    emit(out, "glyphs_8x8", table8, 8)
    out.append("")
    out.append("}  // namespace platform::font")
    text = "\n".join(out) + "\n"
    # Rewrite only on change so a re-run does not rebuild the library.
    if not os.path.exists(args.output) or open(args.output).read() != text:
        with open(args.output, "w") as f:
            f.write(text)
    for height, code in missing:
        print("make_font.py: no %dx%d glyph for code 0x%02X (U+%04X)" % (8, height, code, cp437[code]),
              file=sys.stderr)
    if args.report:
        print("%d codes without a glyph" % len(missing))


if __name__ == "__main__":
    main()
