#!/usr/bin/env bash
# A short match at --iq 20 on one worker and on every core: both wall
# times and their ratio, which should grow with the cores (the goal is at
# least 10 on 15 cores).
set -euo pipefail
dir="${1:-build}"
cores=$(nproc)
games=3000
run() {
  local start end
  start=$(date +%s.%N)
  "$dir/tavro" match --games "$games" --iq 20 --seed 1 --jobs "$1" > /dev/null
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }' 
}
one=$(run 1)
all=$(run "$cores")
awk -v g="$games" -v one="$one" -v all="$all" -v c="$cores" 'BEGIN {
  printf "match %d games --iq 20: --jobs 1 %.2f s, --jobs %d %.2f s, ratio %.1f\n", g, one, c, all, one / all }' 
