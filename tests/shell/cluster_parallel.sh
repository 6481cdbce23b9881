#!/usr/bin/env bash
# The scheduler harness under GNU parallel on this machine: the plan of
# every workload (a 40-game match in 4 shards, then its merge) run level
# by level on two local slots, the way it runs over several hosts with
# --sshlogin, and what it made byte for byte what one process makes.
# Usage: bash cluster_parallel.sh TAVRO_BINARY [BUILD_DIR]
set -u
tavro=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
fail() { echo "FAIL: $*"; exit 1; }
command -v parallel >/dev/null || { echo "skipped: GNU parallel is not installed"; exit 0; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=lib/cluster_workloads.sh
. "$here/lib/cluster_workloads.sh"

for w in "${cluster_workloads[@]}"; do
    "plan_$w" "$tavro" "$work" >>"$work/plan" || fail "no plan for $w"
done
# -S 2/: is two slots on this host through parallel's host list.
timeout -k 10 240 bash "$cluster_scripts/run-parallel.sh" "$work/plan" -S 2/: \
    >"$work/parallel.out" 2>&1 || fail "the plan failed under GNU parallel: $(tail -5 "$work/parallel.out")"
for w in "${cluster_workloads[@]}"; do
    why=$("check_$w" "$tavro" "$work") || fail "$w: $why"
done
echo "ok: ${cluster_workloads[*]} under GNU parallel as in one process"
