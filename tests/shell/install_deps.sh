#!/usr/bin/env bash
# The install step on systems with and without apt: what it finds by its
# probes (programs, pkg-config modules, the console fonts) is taken as there,
# and only what is missing goes to apt-get, or, without apt, is named in
# the failure. apt-get and sudo are stubs that record their arguments;
# nothing is installed.
# Usage: bash install_deps.sh TAVRO_BINARY [TEST_BINARY_DIR]
set -u
here=$(dirname "$(realpath "$0")")
script="$here/../../scripts/install-deps.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
# The shown need must be met here for the cases to mean anything.
bash "$script" >/dev/null 2>&1 || { echo "skipped: the build's needs are not all met here"; exit 0; }

# A PATH of every program of this system but apt, apt-get, dpkg, dpkg-query,
# sudo and the ones named.
make_path() {
    local dir=$1; shift
    mkdir -p "$dir"
    local d f name
    for d in /usr/local/bin /usr/bin /bin /usr/sbin /sbin; do
        for f in "$d"/*; do
            name=${f##*/}
            case "$name" in apt|apt-get|dpkg|dpkg-query|sudo) continue ;; esac
            [[ " $* " == *" $name "* ]] && continue
            [ -e "$dir/$name" ] || ln -s "$f" "$dir/$name"
        done
    done
}
make_path "$work/no-apt"
make_path "$work/no-tools" qemu-x86_64 lintian
make_path "$work/stub-apt"
for stub in apt-get sudo; do
    printf '#!/bin/sh\necho "%s $*" >>"%s/calls"\n' "$stub" "$work" >"$work/stub-apt/$stub"
    chmod +x "$work/stub-apt/$stub"
done
mkdir -p "$work/no-modules" "$work/no-fonts"

# Each case: name | PATH | environment | arguments | status | the missing
# packages the output names ("-": none) | whether apt-get install runs.
cases=(
    "all there, no apt|no-apt|||0|-|no"
    "libraries missing, no apt|no-apt|PKG_CONFIG_LIBDIR=$work/no-modules||1|libsdl2-dev libpng-dev zlib1g-dev libzstd-dev|no"
    "fonts missing, no apt|no-apt|TAVRO_FONT_DIR=$work/no-fonts||1|console-setup-linux psf-unifont|no"
    "test tools missing, no apt|no-tools||--test|1|qemu-user lintian|no"
    "libraries missing, apt|stub-apt|PKG_CONFIG_LIBDIR=$work/no-modules||0|libsdl2-dev libpng-dev zlib1g-dev libzstd-dev|yes"
)
for c in "${cases[@]}"; do
    IFS='|' read -r name path env args want_status want_missing want_apt <<<"$c"
    rm -f "$work/calls"
    # shellcheck disable=SC2086
    out=$(env PATH="$work/$path" $env bash "$script" $args 2>&1)
    status=$?
    [ "$status" = "$want_status" ] || fail "$name: status $status, not $want_status: $out"
    needs_line=$(grep -c '^tavro needs (Debian packages): ' <<<"$out")
    [ "$needs_line" = 1 ] || fail "$name: not one line of needs: $out"
    if [ "$want_missing" = - ]; then
        grep -q '; all there$' <<<"$out" || fail "$name: not all there: $out"
    else
        grep -q "; missing: $want_missing\$" <<<"$out" || fail "$name: missing not '$want_missing': $out"
    fi
    if [ "$want_apt" = yes ]; then
        grep -q "^apt-get install -y -qq --no-install-recommends $want_missing\$" "$work/calls" 2>/dev/null ||
            fail "$name: apt-get not asked for exactly $want_missing: $(cat "$work/calls" 2>/dev/null)"
    else
        [ ! -e "$work/calls" ] || fail "$name: apt-get ran: $(cat "$work/calls")"
        if [ "$want_status" != 0 ]; then
            grep -q "no apt-get here: install $want_missing" <<<"$out" || fail "$name: no reason given: $out"
        fi
    fi
done
echo "ok: the install step with and without apt"
