#!/usr/bin/env bash
# Installed like a game: `cmake --install` of the build into a staging
# folder, each file checked with the tool its format names, the program run
# headless from there; the Debian package, when dpkg-deb and cpack are
# there, unpacked and run the same way.
# Usage: bash install_tree.sh TAVRO_BINARY [BUILD_DIR]
set -u
build=$(dirname "$(realpath "$1")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
for tool in desktop-file-validate appstreamcli man; do
    command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 0; }
done

# Checks an installed tree under ROOT with the programs under PREFIX.
check_tree() {
    local root=$1 prefix=$2 share="$1$2/share"
    [ -x "$root$prefix/bin/tavro" ] || fail "$root: no program"
    [ -s "$share/tavro/sbook.txt" ] || fail "$root: no book"
    [ -s "$share/tavro/three_move_ballots.txt" ] || fail "$root: no ballots"
    desktop-file-validate "$share/applications/tavro.desktop" || fail "$root: bad desktop entry"
    grep -q '^Categories=Game;BoardGame;$' "$share/applications/tavro.desktop" || fail "$root: categories"
    grep -q '^Exec=tavro --home$' "$share/applications/tavro.desktop" || fail "$root: Exec"
    for size in 16 32 48 64 128 256; do
        file "$share/icons/hicolor/${size}x${size}/apps/tavro.png" 2>/dev/null |
            grep -q "PNG image data, $size x $size" || fail "$root: no ${size}px icon"
    done
    local warnings
    warnings=$(man --warnings -l "$share/man/man6/tavro.6" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$root: man page warnings: $warnings"
    appstreamcli validate --no-net "$share/metainfo/tavro.metainfo.xml" >"$work/as.log" 2>&1 ||
        fail "$root: metainfo: $(cat "$work/as.log")"
    file "$share/tavro/screenshot.png" | grep -q 'PNG image data, 640 x 480' || fail "$root: no screenshot"
    # The program runs from there, headless, and finds its book.
    mkdir -p "$work/run"
    printf 'key space space\nwait 20\n' >"$work/run/script"
    (cd "$work/run" && HOME="$work/home" "$root$prefix/bin/tavro" --headless --script script --text-dump board.txt) \
        >"$work/run/log" 2>&1 || fail "$root: the installed program failed: $(cat "$work/run/log")"
    grep -q "BLACK move." "$work/run/board.txt" || fail "$root: the installed program shows no board"
}

DESTDIR="$work/stage" cmake --install "$build" >/dev/null || fail "cmake --install failed"
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
check_tree "$work/stage" "$prefix"

# --home: the game works in $XDG_DATA_HOME/tavro, created on first use (a
# game saved there), while the files named on the command line keep the
# folder the command was typed in.
printf 'key space space\nwait 20\nkey s\ntext homegame\nkey enter\nwait 20\n' >"$work/run/save"
(cd "$work/run" && XDG_DATA_HOME="$work/data" "$build/tavro" --home --headless --script save --text-dump dump.txt) \
    >/dev/null 2>&1 || fail "--home run failed"
[ -d "$work/data/tavro" ] || fail "--home did not create \$XDG_DATA_HOME/tavro"
[ -s "$work/data/tavro/homegame" ] || fail "--home: the saved game is not in \$XDG_DATA_HOME/tavro"
[ -s "$work/run/dump.txt" ] || fail "--home: the text dump left the folder the command was typed in"

# The package: dpkg-deb -x, and the unpacked program run headless.
if command -v dpkg-deb >/dev/null && command -v cpack >/dev/null && command -v dpkg-shlibdeps >/dev/null; then
    (cd "$build" && cpack -G DEB -B "$work/deb" >"$work/cpack.log" 2>&1) || fail "cpack: $(cat "$work/cpack.log")"
    deb=$(ls "$work/deb"/tavro_*_amd64.deb 2>/dev/null | head -1)
    [ -n "$deb" ] || fail "no tavro_VERSION_amd64.deb: $(ls "$work/deb")"
    dpkg-deb -f "$deb" Depends | grep -q libsdl2 || fail "the package does not depend on SDL2"
    dpkg-deb -x "$deb" "$work/unpacked"
    check_tree "$work/unpacked" "$prefix"
fi
echo "ok: the install tree and the package"
