#!/usr/bin/env python3
"""Fails, naming each one, on an include in src/ that runs up the layers.

The layers, lowest first: platform, rules, notation, engine, book, then
console and screen (which may include each other: the game's loads redraw
the board), then play at the top. The endgame database (egdb) and the
master engine are layers of their own on the rules and the notation, beside
the classic engine. The tools stand on book, console, egdb and master and
never on the screen or the game loop; the game's front door in play starts
them. A folder may always include itself.
"""
import pathlib
import re
import sys

BELOW = {
    "platform": set(),
    "rules": {"platform"},
    "notation": {"platform", "rules"},
    "master": {"platform", "rules", "notation"},
    "engine": {"platform", "rules", "notation"},
    "egdb": {"platform", "rules", "notation"},
    "book": {"platform", "rules", "notation", "engine"},
    "console": {"platform", "rules", "notation", "engine", "book", "screen"},
    "screen": {"platform", "rules", "notation", "engine", "book", "console"},
    "tools": {"platform", "rules", "notation", "master", "engine", "book", "console", "egdb"},
}
BELOW["play"] = set(BELOW) | {"tools"}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([A-Za-z_]+)/')


def upward_includes(src):
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".cpp", ".h"):
            continue
        folder = path.relative_to(src).parts[0]
        if folder not in BELOW:
            continue
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = match.group(1)
            if target in BELOW and target != folder and target not in BELOW[folder]:
                yield f"{path.relative_to(src.parent)}:{number}: {folder} includes {target}: {line.strip()}"


def main():
    src = pathlib.Path(__file__).resolve().parent.parent / "src"
    found = list(upward_includes(src))
    if found:
        print(f"layers: {len(found)} includes run upward:")
        for line in found:
            print("  " + line)
        return 1
    print("layers: every include runs downward")
    return 0


if __name__ == "__main__":
    sys.exit(main())
