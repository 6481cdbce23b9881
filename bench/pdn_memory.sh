#!/usr/bin/env bash
# `tavro pdn check` of a generated 60 MB collection: its peak resident memory
# (the goal: under 100 MB, whatever the file's size, as the reader holds one
# game at a time) and its time; and `pdn import --game 2`, which stops
# reading after the second game.
set -euo pipefail
dir="${1:-build}"
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/pdn-memory.XXXXXX")
trap 'rm -rf "$work"' EXIT
games="$here/../tests/notation/data/engine_games.pdn"
target=$((60 * 1000 * 1000))
copies=$(( (target + $(stat -c %s "$games") - 1) / $(stat -c %s "$games") ))
for ((k = 0; k < copies; ++k)); do cat "$games"; done >"$work/big.pdn"
# Peak resident memory (ru_maxrss of the child) and wall time of one run.
measure() {
  python3 - "$@" <<'PY'
import resource, subprocess, sys, time
start = time.monotonic()
status = subprocess.call(sys.argv[1:], stdout=subprocess.DEVNULL)
took = time.monotonic() - start
peak_kb = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
print(f"{status} {peak_kb / 1024:.1f} {took:.2f}")
PY
}
size_mb=$(awk -v b="$(stat -c %s "$work/big.pdn")" 'BEGIN { printf "%.1f", b / 1e6 }')
read -r status peak took < <(measure "$dir/tavro" pdn check "$work/big.pdn")
count=$(( copies * $(grep -c '^\[Event ' "$games") ))
echo "pdn check $size_mb MB ($count games): status $status, max RSS $peak MB, $took s (goal: under 100 MB)"
read -r istatus ipeak itook < <(measure "$dir/tavro" pdn import "$work/big.pdn" --game 2 -o "$work/two.gam")
echo "pdn import --game 2 of it: status $istatus, max RSS $ipeak MB, $itook s"
awk -v p="$peak" 'BEGIN { exit !(p < 100) }' || { echo "pdn check over 100 MB resident"; exit 1; }
[[ $status == 0 && $istatus == 0 ]]
