#!/usr/bin/env bash
# The speed goals as ratios against the baseline build (bench/baseline-commit,
# built once by scripts/bench-baseline.sh), measured side by side in one run:
# the baseline and this build take turns, pinned to one core, each timed in
# CPU time (the machine may be shared), and each ratio is the median of the
# rounds' ratios. Both sides must give the same counts, or no ratio is shown.
# Usage: scripts/bench-ratios.sh [BUILD] [ROUNDS] [CORE]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir="${1:-build}" rounds="${2:-5}" core="${3:-1}"
baseline_dir="$root/build/bench-baseline"
if ! bash "$root/scripts/bench-baseline.sh" "$baseline_dir" "${JOBS:-6}"; then
  echo "ratios: none, the baseline cannot be built (see above)"
  exit 1
fi
base="$baseline_dir/obj/bench"
commit=$(cat "$baseline_dir/built-commit")
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# CPU seconds of one run; its output kept in $out/$1.
cpu() {
  local name=$1 TIMEFORMAT='%3U %3S' times
  shift
  times=$({ time taskset -c "$core" "$@" >"$out/$name" 2>&1; } 2>&1) ||
    { echo "ratios: $* failed: $(tail -1 "$out/$name")" >&2; exit 1; }
  awk '{ print $1 + $2 }' <<<"$times"
}
# The search's node total, which must be the baseline's.
signature() { awk '/^signature/ { print $2 }' "$out/$1"; }

declare -A ratios
add() { ratios[$1]+="$(awk -v b="$2" -v c="$3" 'BEGIN { printf "%.4f ", b / c }')"; }
for ((r = 0; r < rounds; r++)); do
  b=$(cpu perft-base "$base/bench_perft")
  m=$(cpu perft-made "$dir/bench/bench_perft" listed)
  c=$(cpu perft-counted "$dir/bench/bench_perft" counted)
  add made "$b" "$m"
  add counted "$b" "$c"
  s=$(cpu search-base "$base/bench_search")
  n=$(cpu search "$dir/bench/bench_search")
  if [[ "$(signature search-base)" != "$(signature search)" ]]; then
    echo "ratios: the search's signature $(signature search) is not the baseline's $(signature search-base)" >&2
    exit 1
  fi
  add search "$s" "$n"
done
median() { tr ' ' '\n' <<<"$1" | awk 'NF' | sort -g | awk '{ v[NR] = $1 } END { printf "%.2f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
echo "ratios against the baseline ${commit:0:7}: CPU time on core $core, median of $rounds alternating rounds"
printf 'perft(11) make/unmake  1.00x -> %sx  (goal 1.75x)\n' "$(median "${ratios[made]}")"
printf 'perft(11) bulk         1.00x -> %sx  (goal 2.0x, aim 2.5x)\n' "$(median "${ratios[counted]}")"
printf 'bench nodes/s          1.00x -> %sx  (goal 1.2x, aim 1.3x; signature %s)\n' \
  "$(median "${ratios[search]}")" "$(signature search)"
