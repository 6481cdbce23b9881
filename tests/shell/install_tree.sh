#!/usr/bin/env bash
# Installed like a game: `cmake --install` of the build into a staging
# folder, each file checked with the tool its format names, the program run
# headless from there; the Debian package, when dpkg-deb and cpack are
# there, unpacked and run the same way, its program and twin stripped, its
# program run on an emulated Core 2 (qemu-user), and checked by lintian when
# it is installed (no error; the warnings it may give are listed below).
# Usage: bash install_tree.sh TAVRO_BINARY [TEST_BINARY_DIR]
set -u
build=$(dirname "$(realpath "$1")")
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
# The program's twin for the bit instructions, where the build makes one.
twin_dir=""
[ -x "$build/tavro-bits" ] && twin_dir=$(sed -n 's/^TAVRO_INSTALL_TWINDIR:STRING=//p' "$build/CMakeCache.txt")
for tool in desktop-file-validate appstreamcli man; do
    command -v "$tool" >/dev/null || { echo "skipped: no $tool"; exit 0; }
done

# Checks an installed tree under ROOT with the programs under PREFIX.
check_tree() {
    local root=$1 prefix=$2 share="$1$2/share"
    [ -x "$root$prefix/games/tavro" ] || fail "$root: no program in $prefix/games"
    [ ! -e "$root$prefix/bin/tavro" ] || fail "$root: a game's program in $prefix/bin"
    [ -z "$twin_dir" ] || [ -x "$root$prefix/$twin_dir/tavro-bits" ] || fail "$root: no twin in $prefix/$twin_dir"
    [ -s "$share/tavro/sbook.txt" ] || fail "$root: no book"
    [ -s "$share/tavro/three_move_ballots.txt" ] || fail "$root: no ballots"
    desktop-file-validate "$share/applications/tavro.desktop" || fail "$root: bad desktop entry"
    grep -q '^Categories=Game;BoardGame;$' "$share/applications/tavro.desktop" || fail "$root: categories"
    # The entry names the program by the path it is installed at.
    grep -qx "Exec=$prefix/games/tavro --home" "$share/applications/tavro.desktop" || fail "$root: Exec"
    grep -q '^License: Expat$' "$share/doc/tavro/copyright" || fail "$root: no copyright file"
    grep -q 'Copyright (c) 2026-2027 the tavro developers' "$here/../../LICENSE" || fail "no LICENSE"
    grep -q '^Copyright: 2026-2027 the tavro developers$' "$share/doc/tavro/copyright" ||
        fail "$root: the copyright file names other holders than LICENSE"
    grep -q '<project_license>MIT</project_license>' "$share/metainfo/tavro.metainfo.xml" ||
        fail "$root: the metainfo's licence is not MIT"
    zcat "$share/doc/tavro/changelog.gz" | head -1 | grep -q '^tavro (' || fail "$root: no changelog"
    for size in 16 32 48 64 128 256; do
        file "$share/icons/hicolor/${size}x${size}/apps/tavro.png" 2>/dev/null |
            grep -q "PNG image data, $size x $size" || fail "$root: no ${size}px icon"
    done
    local warnings
    gzip -t "$share/man/man6/tavro.6.gz" || fail "$root: the man page is not compressed"
    warnings=$(man --warnings -l "$share/man/man6/tavro.6.gz" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$root: man page warnings: $warnings"
    appstreamcli validate --no-net "$share/metainfo/tavro.metainfo.xml" >"$work/as.log" 2>&1 ||
        fail "$root: metainfo: $(cat "$work/as.log")"
    file "$share/tavro/screenshot.png" | grep -q 'PNG image data, 640 x 480' || fail "$root: no screenshot"
    # The program runs from there, headless, and finds its book.
    mkdir -p "$work/run"
    printf 'key space space\nwait 20\n' >"$work/run/script"
    (cd "$work/run" && HOME="$work/home" "$root$prefix/games/tavro" --headless --script script --text-dump board.txt) \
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

# The package as `make deb` makes it, for /usr, in a build folder of its
# own beside the tests (kept, so later runs only rebuild what changed):
# dpkg-deb -x, and the unpacked program run headless.
if command -v dpkg-deb >/dev/null && command -v cpack >/dev/null && command -v dpkg-shlibdeps >/dev/null; then
    source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
    deb_build="${2:-$build}/package-build"
    (cmake -S "$source_dir" -B "$deb_build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
        -DTAVRO_TESTS=OFF -DTAVRO_BENCH=OFF &&
        cmake --build "$deb_build" -j 2 --target tavro tavro_desktop) >"$work/deb-build.log" 2>&1 ||
        fail "the package's build: $(tail -20 "$work/deb-build.log")"
    (cd "$deb_build" && cpack -G DEB -B "$work/deb" >"$work/cpack.log" 2>&1) || fail "cpack: $(cat "$work/cpack.log")"
    deb=$(ls "$work/deb"/tavro_*_amd64.deb 2>/dev/null | head -1)
    [ -n "$deb" ] || fail "no tavro_VERSION_amd64.deb: $(ls "$work/deb")"
    dpkg-deb -f "$deb" Depends | grep -q libsdl2 || fail "the package does not depend on SDL2"
    dpkg-deb -x "$deb" "$work/unpacked"
    check_tree "$work/unpacked" /usr
    file "$work/unpacked/usr/games/tavro" | grep -q ', stripped' || fail "the package's program is not stripped"
    if [ -n "$twin_dir" ]; then
        file "$work/unpacked/usr/$twin_dir/tavro-bits" | grep -q ', stripped' ||
            fail "the package's twin is not stripped"
    fi
    # The package's program runs on a processor without the bit instructions.
    if command -v qemu-x86_64 >/dev/null; then
        native=$("$work/unpacked/usr/games/tavro" perft 8 | sed -E 's/ +[0-9.]+ s .*//')
        emulated=$(qemu-x86_64 -cpu core2duo "$work/unpacked/usr/games/tavro" perft 8 2>&1) ||
            fail "the package's program on a Core 2: $emulated"
        [ "$native" = "$(sed -E 's/ +[0-9.]+ s .*//' <<<"$emulated")" ] ||
            fail "the package's program on a Core 2: '$emulated', natively '$native'"
    else
        echo "skipped: the package on a Core 2 (no qemu-x86_64)"
    fi
    # lintian: no error. The warning it gives is known and kept:
    # hardening-no-pie (the program is built without PIE on purpose, its
    # search about 3 % faster so).
    if command -v lintian >/dev/null; then
        lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1
        grep -q '^E: ' "$work/lintian.log" && fail "lintian: $(grep '^E: ' "$work/lintian.log")"
        grep '^W: ' "$work/lintian.log" | grep -v ' hardening-no-pie ' | grep -q . &&
            fail "lintian warns: $(grep '^W: ' "$work/lintian.log")"
    else
        echo "skipped: lintian (not installed)"
    fi
fi
echo "ok: the install tree and the package"
