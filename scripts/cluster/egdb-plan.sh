#!/usr/bin/env bash
# The plan of an endgame database build (see match-plan.sh for the form):
# each slice one command, at the level `tavro egdb plan` gives it, so the
# slices of a level build at once and each level waits for the ones below.
# DIR must be a folder every host running the plan sees under that name.
# Usage: scripts/cluster/egdb-plan.sh TAVRO PIECES DIR > PLAN
set -euo pipefail
if [[ $# -ne 3 ]] || ! [[ $2 =~ ^[1-8]$ ]]; then
    echo "usage: $0 TAVRO PIECES DIR" >&2
    exit 2
fi
tavro=$(realpath "$1")
dir=$(realpath -m "$3")
"$tavro" egdb plan --pieces "$2" |
    while read -r level name _; do
        printf '%d %q egdb build --dir %q --slice %q\n' "$level" "$tavro" "$dir" "$name"
    done
