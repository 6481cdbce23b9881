#!/usr/bin/env bash
# Compares the speed of two search benchmark binaries: runs them in turn,
# pinned to one core, and prints the best and the median nodes per second
# of each. Single runs vary by several percent on a shared machine, so a
# change is judged on many alternating runs.
# Usage: scripts/search-ab.sh BASELINE CANDIDATE [RUNS] [CORE]
set -euo pipefail
if [[ $# -lt 2 ]]; then
  echo "usage: $0 BASELINE CANDIDATE [RUNS] [CORE]" >&2
  exit 2
fi
base="$1" cand="$2" runs="${3:-10}" core="${4:-1}"
for f in "$base" "$cand"; do
  [[ -x "$f" ]] || { echo "$0: not an executable: $f" >&2; exit 2; }
done
rate() { taskset -c "$core" "$1" | awk '/^signature/ { print $(NF-1), $2 }'; }
a=() b=()
for ((i = 0; i < runs; i++)); do
  a+=("$(rate "$base")")
  b+=("$(rate "$cand")")
done
summary() {
  printf '%s\n' "$@" | sort -n | awk '{ r[NR] = $1; sig[$2] = 1 }
    END { n = 0; for (s in sig) { n++; last = s }
          printf "best %d  median %d nodes/s  signature %s\n", r[NR], r[int((NR + 1) / 2)],
                 n == 1 ? last : "VARIES" }'
}
printf 'baseline:  '; summary "${a[@]}"
printf 'candidate: '; summary "${b[@]}"
