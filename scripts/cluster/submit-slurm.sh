#!/usr/bin/env bash
# Submits a plan (see match-plan.sh) to Slurm: each level one job array of
# its commands, held until the level below has succeeded
# (--dependency=afterok:JOB). Prints each level's job id, one a line, the
# last level's last. The sbatch options given (a partition, --output, a
# time limit) go to every job.
# Usage: scripts/cluster/submit-slurm.sh PLAN [SBATCH OPTIONS...]
set -euo pipefail
if [[ $# -lt 1 || ! -r $1 ]]; then
    echo "usage: $0 PLAN [SBATCH OPTIONS...]" >&2
    exit 2
fi
plan=$(realpath "$1")
shift
here=$(dirname "$(realpath "$0")")
previous=
for level in $(cut -d' ' -f1 "$plan" | sort -n -u); do
    count=$(awk -v level="$level" '$1 == level' "$plan" | wc -l)
    after=()
    [[ -n $previous ]] && after=(--dependency="afterok:$previous" --kill-on-invalid-dep=yes)
    previous=$(sbatch --parsable --array="0-$((count - 1))" "${after[@]}" "$@" \
        "$here/level.sbatch" "$plan" "$level")
    previous=${previous%%;*}  # "JOB;CLUSTER" on a federation
    echo "$previous"
done
