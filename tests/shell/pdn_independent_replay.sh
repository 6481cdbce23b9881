#!/bin/bash
# `tavro pdn check` against an independent replay of its own (pdn_replay.py),
# game by game: the engine collection and a file of games with faults.
# Usage: pdn_independent_replay.sh TAVRO_BINARY BUILD_DIR
set -euo pipefail
tavro=$1
work=$(mktemp -d "${2:-/tmp}/pdn-replay.XXXXXX")
trap 'rm -rf "$work"' EXIT
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v python3 >/dev/null; then
    echo "python3 missing: skipped"
    exit 0
fi
cat >"$work/faults.pdn" <<'PDN'
[Event "a short capture"]
[FEN "B:W14,15,22:B10"]
10x26 *
[Event "an ambiguous one"]
[FEN "B:W14,15,22,23:B10"]
10x26 *
[Event "a capture left out"]
1. 11-15 23-19 2. 8-11 22-17 3. 9-13 17-14 4. 12-16 *
[Event "a move the wrong way"]
1. 11-15 23-19 2. 15-11 *
[Event "a crowning ends the move"]
[FEN "B:W26,27:B22"]
22x31x24 *
[Event "nor may a short one go on"]
[FEN "B:W26,27:B22"]
22x24 *
[Event "a king's double jump"]
[FEN "W:WK2:B6,14,30"]
2x9x18 *
[Event "crowned by a capture"]
[FEN "B:W26,27:B22"]
22x31 *
[Event "a capture stopped half-way"]
[FEN "B:W14,23,32:B9"]
1. 9x18 *
[Event "a short capture stopped half-way"]
[FEN "B:W6,7,14,15,22,23:B1"]
1x19 *
[Event "a king's round either way takes the same men"]
[FEN "W:WK15:B9,10,17,18"]
15x15 *
[Event "White starts"]
[GameType "21,W,8,8,N1,0"]
1. 22-18 11-15 2. 18x11 8x15 *
[Event "Black may not start then"]
[GameType "21,W,8,8"]
1. 11-15 *
[Event "a placeholder passes nothing"]
1. 11-15 23-19 2. ... 8-11 3. 22-17 *
[Event "nor here"]
1. 11-15 ... 2. 8-11 *
[Event "both lose"]
1. 11-15 0-0
PDN
status=0
for file in "$here/../notation/data/engine_games.pdn" "$work/faults.pdn"; do
    python3 "$here/pdn_replay.py" "$file" | grep -v ': skipped$' >"$work/theirs.txt"
    { "$tavro" pdn check "$file" || true; } | grep '^game ' | sed 's/^\(game [0-9]*: error at ply [0-9]*\) .*/\1/' >"$work/ours.txt"
    # Only the games the independent replay knows (the standard board).
    grep -F -f <(sed 's/:.*/:/' "$work/theirs.txt") "$work/ours.txt" >"$work/ours_known.txt" || true
    if ! diff "$work/theirs.txt" "$work/ours_known.txt"; then
        echo "FAIL: $file"
        status=1
    fi
    echo "$(basename "$file"): $(wc -l <"$work/theirs.txt") games agree"
done
exit $status
