#!/usr/bin/env bash
# The scheduler harness under Slurm on this machine (make test-cluster): a
# one-node Slurm started in a temporary folder takes the plan of every
# workload, each level a job array held by afterok on the level below
# (scripts/cluster/submit-slurm.sh), and what the jobs made must be byte
# for byte what one process makes. Skipped, with the reason, without root,
# without Slurm and munge, or where Slurm cannot start here.
# Usage: bash tests/cluster/slurm_test.sh TAVRO_BINARY
set -u
tavro=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
fail() { echo "FAIL: $*"; exit 1; }
skip() { echo "skipped: $*"; exit 0; }
[[ $(id -u) -eq 0 ]] || skip "Slurm's daemons are started as root"
for program in munged mungekey slurmctld slurmd sbatch squeue scontrol sinfo; do
    command -v "$program" >/dev/null ||
        skip "$program is not installed (scripts/install-deps.sh --cluster)"
done
work=$(mktemp -d)
# shellcheck source=local_slurm.sh
. "$here/local_slurm.sh"
# shellcheck source=../shell/lib/cluster_workloads.sh
. "$here/../shell/lib/cluster_workloads.sh"
finish() {
    local_slurm_stop
    rm -rf "$work"
}
trap finish EXIT
trap 'exit 1' INT TERM HUP

local_slurm_start "$work/slurm" || skip "Slurm does not start here: $slurm_why"
echo "one-node Slurm up ($(sinfo -h -o '%P %D %T %c CPUs'))"

for w in "${cluster_workloads[@]}"; do
    "plan_$w" "$tavro" "$work" >>"$work/plan" || fail "no plan for $w"
done
ids=$(timeout 30 bash "$cluster_scripts/submit-slurm.sh" "$work/plan" \
    --output="$work/job-%A_%a.out" --time=10) || fail "sbatch refused the plan"
ids=$(echo $ids)
echo "jobs $ids submitted, one array per level"
# Until no job of the plan is queued or running, at most 4 minutes.
all_ended() { [[ -z $(timeout 10 squeue -h -j "${ids// /,}" 2>&1) ]]; }
slurm_wait 240 all_ended ||
    fail "the jobs did not end within 4 minutes: $(timeout 10 squeue -h -j "${ids// /,}" 2>&1)"
states=$(for id in $ids; do timeout 10 scontrol -o show job "$id"; done |
    grep -o 'JobState=[A-Z_]*' | sort | uniq -c)
if [[ -z $states ]] || grep -qv 'JobState=COMPLETED' <<<"$states"; then
    tail -n 3 "$work"/job-*.out
    fail "not every job completed: $states"
fi
echo "every job completed:" $states
# Each level started only after the level below had ended (afterok).
times() { timeout 10 scontrol -o show job "$1" | grep -o "$2=[0-9T:-]*" | cut -d= -f2 | sort; }
previous_end=
for id in $ids; do
    first_start=$(times "$id" StartTime | head -1)
    [[ -z $previous_end || ! $first_start < $previous_end ]] ||
        fail "job $id started at $first_start, before the level below ended at $previous_end"
    previous_end=$(times "$id" EndTime | tail -1)
done
for w in "${cluster_workloads[@]}"; do
    why=$("check_$w" "$tavro" "$work") || fail "$w: $why"
done
echo "ok: ${cluster_workloads[*]} under Slurm as in one process"
