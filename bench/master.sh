#!/usr/bin/env bash
# The master engine beside the classic one: nodes a second of each on a
# few positions, how far the master's move runs past its time, and a match
# of the two at 0.1 s a move over the three-move ballots with both colours
# (GAMES games, 312 by default: every ballot twice; JOBS at once).
set -euo pipefail
dir="${1:-build}"
games="${GAMES:-312}"
jobs="${JOBS:-6}"
positions=(
  "B:W21-32:B1-12"
  "W:W18,19,26,27,28,30:B3,10,11,17,20,21"
  "B:W15,21,24,27,28,32:B5,8,12,13,14,20"
  "W:W14,17,18,21,22,25,27,29,30,31:B1,2,3,6,7,9,10,11,12,15"
  "B:WK11,K28,30:BK20,5"
)
field() {  # the value after the word $1 in the line on stdin
  awk -v f="$1" '{for (i = 1; i < NF; ++i) if ($i == f) print $(i + 1)}'
}
nps() {  # the engine's summed nodes over its summed time, in millions
  local nodes=0 time=0 line
  for fen in "${positions[@]}"; do
    line=$("$dir/tavro" think "$fen" --engine "$1" --time 1)
    nodes=$((nodes + $(field nodes <<< "$line")))
    time=$(awk -v t="$time" -v u="$(field time <<< "$line")" 'BEGIN { print t + u }')
  done
  awk -v n="$nodes" -v t="$time" 'BEGIN { printf "%.2f", n / t / 1e6 }'
}
echo "nodes per second: classic $(nps classic) M, master $(nps master) M"
over=-1000
for fen in "${positions[@]}"; do
  for t in 0.01 0.05 0.1; do
    used=$("$dir/tavro" think "$fen" --engine master --time "$t" | field time)
    over=$(awk -v o="$over" -v u="$used" -v t="$t" 'BEGIN { d = (u - t) * 1000; print (d > o ? d : o) }')
  done
done
echo "master time per move: its longest move ${over} ms past the time given (goal: at most 5)"
"$dir/tavro" match --a-engine master --b-engine classic --movetime 0.1 --games "$games" \
  --jobs "$jobs" | tail -n 1 | sed 's/^/master (A) vs classic (B) at 0.1 s: /'
