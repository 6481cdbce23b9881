#!/usr/bin/env bash
# One command of a plan's level as a task of a Slurm job array: task I
# runs the I-th command (from 0) of level LEVEL of PLAN (see match-plan.sh).
# Submitted by submit-slurm.sh.
# Usage: sbatch --array=0-(N-1) scripts/cluster/level.sbatch PLAN LEVEL
#SBATCH --job-name=tavro-level
#SBATCH --ntasks=1
set -euo pipefail
plan=$1
level=$2
task=${SLURM_ARRAY_TASK_ID:-0}
command=$(awk -v level="$level" -v task="$task" \
    '$1 == level && n++ == task { sub(/^[^ ]+ /, ""); print }' "$plan")
if [[ -z $command ]]; then
    echo "level.sbatch: no command $task in level $level of $plan" >&2
    exit 2
fi
exec bash -c "$command"
