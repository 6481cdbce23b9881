#!/usr/bin/env bash
# Runs a plan (see match-plan.sh) with GNU parallel, level by level: the
# commands of each level at once on the slots and hosts the options give
# (-j 2, -S 2/:, --sshlogin host1,host2, ...), the next level only once
# every command of this one has succeeded. Stops at the first failure.
# Usage: scripts/cluster/run-parallel.sh PLAN [PARALLEL OPTIONS...]
set -euo pipefail
if [[ $# -lt 1 || ! -r $1 ]]; then
    echo "usage: $0 PLAN [PARALLEL OPTIONS...]" >&2
    exit 2
fi
plan=$1
shift
for level in $(cut -d' ' -f1 "$plan" | sort -n -u); do
    awk -v level="$level" '$1 == level { sub(/^[^ ]+ /, ""); print }' "$plan" |
        parallel --halt now,fail=1 "$@" || {
        echo "run-parallel: level $level failed" >&2
        exit 1
    }
done
