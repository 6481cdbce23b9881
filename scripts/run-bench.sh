#!/usr/bin/env bash
# Runs every benchmark of a build directory, one after the other, then the
# speed goals as ratios against the baseline build (scripts/bench-ratios.sh).
set -euo pipefail
dir="${1:-build}"
status=0
for b in "$dir"/bench/bench_*; do
  [[ -x "$b" ]] || continue
  echo "== $(basename "$b")"
  "$b" || status=1
done
for s in bench/*.sh; do
  [[ -f "$s" ]] || continue
  echo "== $(basename "$s")"
  bash "$s" "$dir" || status=1
done
echo "== ratios"
bash "$(dirname "$0")/bench-ratios.sh" "$dir" || status=1
exit $status
