#!/usr/bin/env bash
# The endgame database's build times, with a job per core: 4 pieces (goal
# under 30 s on 15 cores) and 5 pieces (goal under 10 minutes), each checked
# by verify, with the positions per piece count and the size on disk.
set -euo pipefail
dir="${1:-build}"
jobs="${TAVRO_EGDB_JOBS:-$(nproc)}"
db=$(mktemp -d)
trap 'rm -rf "$db"' EXIT
for pieces in 4 5; do
  start=$(date +%s.%N)
  "$dir/tavro" egdb build --pieces "$pieces" --jobs "$jobs" --dir "$db" >/dev/null
  end=$(date +%s.%N)
  goal=$([[ $pieces == 4 ]] && echo 30 || echo 600)
  printf 'egdb build, %d pieces, %d jobs: %.1f s (goal < %d s)\n' "$pieces" "$jobs" \
    "$(echo "$end - $start" | bc)" "$goal"
done
"$dir/tavro" egdb stats --dir "$db" | grep -E '^([0-9]+ pieces|all):'
start=$(date +%s.%N)
"$dir/tavro" egdb verify --jobs "$jobs" --dir "$db" | tail -1
printf 'egdb verify, 5 pieces: %.1f s\n' "$(echo "$(date +%s.%N) - $start" | bc)"
