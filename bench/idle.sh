#!/usr/bin/env bash
# Idle is idle: the game waiting at its notice screen, in a real window under
# Xvfb, should use almost no CPU. Measures the process's CPU time over ten
# seconds and fails at 5 % of one core or more.
# Usage: bash bench/idle.sh [BUILD_DIR]
set -u

build=${1:-build}
tavro=$(realpath "$build/tavro")
seconds=10
limit=5
. "$(dirname "$0")/../tests/shell/lib/xvfb.sh"
require_xvfb
start_xvfb

(cd "$work" && exec "$tavro") >"$work/log" 2>&1 &
game_pid=$!
# The memory report and its 25-tick pause come first; then the notice screen
# waits for a key.
sleep 4
if ! kill -0 "$game_pid" 2>/dev/null; then
    echo "FAIL: the game did not stay at its notice screen: $(cat "$work/log")"
    exit 1
fi

# utime and stime (fields 14 and 15 of /proc/PID/stat) in clock ticks; the
# name field may hold blanks, so fields are counted after its closing ')'.
cpu_ticks() { sed 's/.*) //' "/proc/$game_pid/stat" | awk '{ print $12 + $13 }'; }
before=$(cpu_ticks)
start=$(date +%s%N)
sleep "$seconds"
after=$(cpu_ticks)
elapsed_ns=$(($(date +%s%N) - start))
hz=$(getconf CLK_TCK)

# Percent of one core, to a tenth.
tenths=$(((after - before) * 1000 * 1000000000 / hz / elapsed_ns))
printf 'idle at the notice screen: %d.%d %% of one core over %d s (limit %d %%)\n' \
    $((tenths / 10)) $((tenths % 10)) "$seconds" "$limit"
if [ "$tenths" -ge $((limit * 10)) ]; then
    echo "FAIL: waiting for a key costs too much CPU"
    exit 1
fi
