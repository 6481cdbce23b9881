#!/usr/bin/env bash
# The plan of a match split into shards: level 1 plays the N shards, each
# its results file in FOLDER; level 2 merges them into FOLDER/merge.txt (the
# whole run's end lines) and FOLDER/match.pdn. FOLDER must be one that
# every host running the plan sees under the same name (a shared folder).
# Usage: scripts/cluster/match-plan.sh TAVRO N FOLDER [MATCH OPTIONS...] > PLAN
# A plan has one command a line, "LEVEL COMMAND": the commands of a level
# are independent of each other and need every lower level done.
set -euo pipefail
if [[ $# -lt 3 ]] || ! [[ $2 =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $0 TAVRO N FOLDER [MATCH OPTIONS...]" >&2
    exit 2
fi
tavro=$(realpath "$1")
shards=$2
folder=$(realpath -m "$3")
shift 3
options=$(printf ' %q' "$@")
files=
for ((k = 1; k <= shards; ++k)); do
    file=$(printf '%q' "$folder/shard-$k-of-$shards.txt")
    files+=" $file"
    printf '1 %q match%s --shard %d/%d --results %s\n' "$tavro" "$options" "$k" "$shards" "$file"
done
printf '2 %q match --merge%s --pdn %q > %q\n' "$tavro" "$files" "$folder/match.pdn" \
    "$folder/merge.txt"
