#!/usr/bin/env bash
# The program runs on the oldest x86-64 processors (Debian's amd64
# baseline): under qemu-user emulating a Core 2, which has neither popcnt
# nor BMI, a perft and a search give what they give natively, where the
# search takes its copy built for the bit instructions.
# Usage: bash baseline_cpu.sh TAVRO_BINARY [TEST_BINARY_DIR]
set -u
tavro=$1
fail() { echo "FAIL: $*"; exit 1; }
command -v qemu-x86_64 >/dev/null || { echo "skipped: no qemu-x86_64 (qemu-user)"; exit 0; }
[ "$(uname -m)" = x86_64 ] || { echo "skipped: not an x86-64 machine"; exit 0; }
cache="$(dirname "$(realpath "$tavro")")/CMakeCache.txt"
if grep -q '^TAVRO_NATIVE_BITS:BOOL=ON' "$cache" 2>/dev/null; then
    echo "skipped: a build for this machine's own instructions (TAVRO_NATIVE_BITS=ON)"
    exit 0
fi
# Each check: the tool's arguments; the lines compared, the times left out.
checks=(
    "perft 8"
    "perft 5 --width 10 --height 10"
    "think B:W21-32:B1-12 --iq 120"
    "think W:WK14,K22,29:BK3,K27,8 --iq 150"
)
strip_times() { sed -E 's/ [0-9.]+ s +[0-9]+ moves\/s$//; s/ time [0-9.]+//'; }
for check in "${checks[@]}"; do
    # shellcheck disable=SC2086
    native=$("$tavro" $check 2>&1) || fail "$check: natively: $native"
    # shellcheck disable=SC2086
    emulated=$(qemu-x86_64 -cpu core2duo "$tavro" $check 2>&1)
    status=$?
    [ $status -eq 0 ] || fail "$check: status $status on a Core 2: $emulated"
    [ "$(strip_times <<<"$native")" = "$(strip_times <<<"$emulated")" ] ||
        fail "$check: natively '$native', on a Core 2 '$emulated'"
done
echo "ok: the program runs on a Core 2 as natively"
