#!/usr/bin/env bash
# Counts the instructions the search benchmark executes, under callgrind, at
# a lowered depth (default: 40 units less, about half a second natively).
# Unlike timings, the count is exact from run to run, so it shows small
# changes that timing noise hides; a change is kept only when its timings
# agree. Needs valgrind (installed with the test dependencies).
# Usage: scripts/search-instructions.sh [BINARY] [LOWER]
set -euo pipefail
binary="${1:-build/bench/bench_search}" lower="${2:-40}"
[[ -x "$binary" ]] || { echo "$0: not an executable: $binary" >&2; exit 2; }
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$out" "$binary" "$lower" 2>&1 >/dev/null |
  awk '/Collected/ { print $NF, "instructions" }'
