#!/usr/bin/env bash
# The program runs on the oldest x86-64 processors (Debian's amd64
# baseline) and hands its run over to its twin built for the bit
# instructions (popcnt, BMI1, BMI2, LZCNT) where the processor has all four:
# - under qemu-user emulating processors with and without them, the program
#   starts the twin exactly where all four are there;
# - emulating a Core 2, perft and searches of the built and of the installed
#   program give what the twin and the baseline give natively;
# - natively, the running process is the twin where this machine has the
#   instructions, the installed one too; TAVRO_BASELINE=1 keeps the
#   baseline; a program whose twin is missing or cannot start goes on as
#   the baseline.
# Usage: bash baseline_cpu.sh TAVRO_BINARY [TEST_BINARY_DIR]
set -u
tavro=$(realpath "$1")
build=$(dirname "$tavro")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
command -v qemu-x86_64 >/dev/null || { echo "skipped: no qemu-x86_64 (qemu-user)"; exit 0; }
[ "$(uname -m)" = x86_64 ] || { echo "skipped: not an x86-64 machine"; exit 0; }
# The sanitizers' shadow memory grows to tens of gigabytes under qemu-user.
if grep -q '^TAVRO_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
    echo "skipped: a sanitizer build (qemu-user cannot hold its shadow memory)"
    exit 0
fi
twin=$build/tavro-bits
[ -x "$twin" ] || twin=""
flags=$(grep -m1 '^flags' /proc/cpuinfo)
has_bits=no
grep -qw popcnt <<<"$flags" && grep -qw bmi1 <<<"$flags" && grep -qw bmi2 <<<"$flags" &&
    grep -qw abm <<<"$flags" && has_bits=yes

# Each check: the tool's arguments; the lines compared, the times left out.
checks=(
    "perft 8"
    "perft 5 --width 10 --height 10"
    "think B:W21-32:B1-12 --iq 120"
    "think W:WK14,K22,29:BK3,K27,8 --iq 150"
)
strip_times() { sed -E 's/ [0-9.]+ s +[0-9]+ moves\/s$//; s/ time [0-9.]+//'; }
# Runs a check with the command before it; its output, the times left out,
# or the failure and a status of 1.
run_check() {
    local check=$1 out
    shift
    # shellcheck disable=SC2086
    out=$("$@" $check 2>&1) || { echo "$check: status $? from $*: $out"; return 1; }
    strip_times <<<"$out"
}

if [ -n "$twin" ]; then
    # The processors emulated: whether each has all four instructions. The
    # twin, once started, runs natively: only where this machine can.
    # (-avx2 with -bmi1: the C library's AVX2 string functions need BMI1.)
    cpus=(
        "core2duo baseline"
        "phenom baseline"
        "Haswell twin"
        "Haswell,-popcnt baseline"
        "Haswell,-bmi1,-avx2 baseline"
        "Haswell,-bmi2 baseline"
        "Haswell,-abm baseline"
    )
    for entry in "${cpus[@]}"; do
        read -r cpu expected <<<"$entry"
        [ "$expected" = twin ] && [ "$has_bits" = no ] && continue
        qemu-x86_64 -cpu "$cpu" -strace "$tavro" perft 4 >"$work/out" 2>"$work/strace" ||
            fail "$cpu: status $?: $(cat "$work/out")"
        got=baseline
        grep -q "execve(\"$twin\"" "$work/strace" && got=twin
        [ "$got" = "$expected" ] || fail "on $cpu the program runs the $got, not the $expected"
    done
fi

# The installed program (and twin) beside the built one.
DESTDIR="$work/stage" cmake --install "$build" >/dev/null || fail "cmake --install failed"
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
twin_dir=$(sed -n 's/^TAVRO_INSTALL_TWINDIR:STRING=//p' "$build/CMakeCache.txt")
installed=$work/stage$prefix/games/tavro
for check in "${checks[@]}"; do
    native=$(run_check "$check" "$tavro") || fail "$native"
    for runner in "env TAVRO_BASELINE=1 $tavro" "qemu-x86_64 -cpu core2duo $tavro" \
        "qemu-x86_64 -cpu core2duo $installed"; do
        # shellcheck disable=SC2086
        other=$(run_check "$check" $runner) || fail "$other"
        [ "$native" = "$other" ] || fail "$check: natively '$native', by $runner '$other'"
    done
done

[ -n "$twin" ] || { echo "ok: the program runs on a Core 2 as natively (no twin built)"; exit 0; }

# The file the process started by the command runs, once it has spent a
# tenth of a second of processor time (well inside its search, long after
# the hand-over).
running_file() {
    "$@" think B:W21-32:B1-12 --time 5 >/dev/null 2>&1 &
    local pid=$! ticks=0 tries=0 file
    while [ "$ticks" -lt 10 ] && [ "$tries" -lt 100 ] && [ -e "/proc/$pid" ]; do
        sleep 0.05
        ticks=$(awk '{ print $14 + $15 }' "/proc/$pid/stat" 2>/dev/null || echo 0)
        tries=$((tries + 1))
    done
    file=$(readlink "/proc/$pid/exe")
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    echo "$file"
}
fast=$tavro fast_installed=$installed
if [ "$has_bits" = yes ]; then
    fast=$twin fast_installed=$work/stage$prefix/$twin_dir/tavro-bits
fi
[ "$(running_file "$tavro")" = "$fast" ] || fail "the program runs $(running_file "$tavro"), not $fast"
[ "$(running_file "$installed")" = "$fast_installed" ] ||
    fail "the installed program runs $(running_file "$installed"), not $fast_installed"
[ "$(running_file env TAVRO_BASELINE=1 "$tavro")" = "$tavro" ] ||
    fail "TAVRO_BASELINE=1 does not keep the baseline"

# A program whose twin beside it cannot start: each case makes the twin so.
twin_cases=(
    "missing:rm -f"
    "not executable:chmod a-x"
    "not a program:truncate -s 100"
)
native=$(run_check "perft 6" "$tavro") || fail "$native"
for entry in "${twin_cases[@]}"; do
    name=${entry%%:*} spoil=${entry#*:}
    folder="$work/$name"
    mkdir -p "$folder"
    cp "$tavro" "$twin" "$folder/"
    # shellcheck disable=SC2086
    $spoil "$folder/tavro-bits"
    fallback=$(run_check "perft 6" "$folder/tavro") || fail "a twin $name: $fallback"
    [ "$fallback" = "$native" ] || fail "a twin $name: '$fallback', not '$native'"
    [ "$(running_file "$folder/tavro")" = "$folder/tavro" ] || fail "a twin $name: not the baseline"
done
echo "ok: the program runs on a Core 2 as natively, and its twin where the processor has the bits"
