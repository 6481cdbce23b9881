#!/usr/bin/env bash
# The endgame database's build figures, each piece count built from nothing
# in a folder of its own with a job per core: wall time, CPU time, the peak
# memory (of the largest process, and of all the build's processes at once)
# and the size on disk, with the positions per piece count and verify of the
# largest database built when it has at most 5 pieces.
#   bash bench/egdb_build.sh [BUILD] [PIECES...]   default: build 4 5
# `make bench` builds 4 pieces (goal under 30 s on 15 cores) and 5 (goal
# under 10 minutes); `bash bench/egdb_build.sh 6` builds 6 (some minutes on
# 6 cores; TMPDIR picks the disk, TAVRO_EGDB_JOBS the jobs).
set -euo pipefail
dir=build
pieces=()
for arg in "$@"; do
  if [[ $arg =~ ^[0-9]+$ ]]; then pieces+=("$arg"); else dir=$arg; fi
done
((${#pieces[@]})) || pieces=(4 5)
jobs="${TAVRO_EGDB_JOBS:-$(nproc)}"
tavro="$dir/tavro"
[[ -x $tavro ]] || { echo "egdb build: no $tavro (build it first)" >&2; exit 1; }
[[ -x /usr/bin/time ]] || { echo "egdb build: needs /usr/bin/time (Debian's time)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The resident kilobytes of a process and its children, summed.
tree_rss() {
  ps -o rss= --pid "$1" --ppid "$1" 2>/dev/null | awk '{ s += $1 } END { print s + 0 }'
}

# Builds N pieces in $work/N; the figures on one line.
build() {
  local n=$1 db="$work/$1" peak=0 rss pid child
  /usr/bin/time -f '%e %U %S %M' -o "$work/time.$n" \
    "$tavro" egdb build --pieces "$n" --jobs "$jobs" --dir "$db" >"$work/log.$n" &
  pid=$!
  # Twice a second, the memory of the build process and its slice workers.
  while kill -0 "$pid" 2>/dev/null; do
    child=$(pgrep -P "$pid" | head -1 || true)
    if [[ -n $child ]]; then
      rss=$(tree_rss "$child")
      ((rss > peak)) && peak=$rss
    fi
    sleep 0.5
  done
  wait "$pid" || { tail -3 "$work/log.$n" >&2; exit 1; }
  local goal=""
  [[ $n == 4 ]] && goal=" (goal < 30 s)"
  [[ $n == 5 ]] && goal=" (goal < 600 s)"
  read -r wall user sys largest <"$work/time.$n"
  awk -v n="$n" -v j="$jobs" -v w="$wall" -v u="$user" -v s="$sys" -v m="$largest" \
    -v p="$peak" -v d="$(du -sk "$db" | cut -f1)" -v g="$goal" 'BEGIN {
      printf "egdb build, %d pieces, %d jobs: %.1f s%s, CPU %.0f s, peak memory %.0f MB largest process, %.0f MB all processes at once (sampled), disk %.1f MB\n",
        n, j, w, g, u + s, m / 1024, p / 1024, d / 1024 }'
}

for n in "${pieces[@]}"; do build "$n"; done
last="$work/${pieces[-1]}"
"$tavro" egdb stats --dir "$last" | grep -E '^([0-9]+ pieces|all):'
if ((pieces[-1] <= 5)); then
  start=$(date +%s%N)
  "$tavro" egdb verify --jobs "$jobs" --dir "$last" | tail -1
  awk -v n="${pieces[-1]}" -v t="$(($(date +%s%N) - start))" \
    'BEGIN { printf "egdb verify, %d pieces: %.1f s\n", n, t / 1e9 }'
fi
