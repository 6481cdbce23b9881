#!/usr/bin/env bash
# Builds the benchmarks of the baseline commit (bench/baseline-commit) once,
# from `git archive` of that commit into build/bench-baseline, so that
# `make bench` can measure today's build against it side by side. Reused
# while the stamp names the same commit. Exits 1, saying why, when the
# baseline cannot be built (no git history, the commit missing, a failed build).
# Usage: scripts/bench-baseline.sh [OUT] [JOBS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out="${1:-$root/build/bench-baseline}"
jobs="${2:-$(nproc)}"
commit=$(awk 'NF && $1 !~ /^#/ { print $1; exit }' "$root/bench/baseline-commit")
cannot() {
  echo "baseline cannot be built: $*" >&2
  exit 1
}
stamp="$out/built-commit"
if [[ -f "$stamp" && "$(cat "$stamp")" == "$commit" && -x "$out/obj/bench/bench_perft" &&
  -x "$out/obj/bench/bench_search" ]]; then
  exit 0
fi
command -v git >/dev/null || cannot "git is not installed"
git -C "$root" rev-parse --git-dir >/dev/null 2>&1 || cannot "$root is not a git clone"
git -C "$root" cat-file -e "$commit^{commit}" 2>/dev/null ||
  cannot "commit $commit is not in this clone's history (a shallow clone?)"
rm -rf "$out"
mkdir -p "$out/src"
git -C "$root" archive "$commit" | tar -x -C "$out/src" || cannot "git archive of $commit failed"
echo "building the baseline $commit in $out"
{
  cmake -S "$out/src" -B "$out/obj" -DCMAKE_BUILD_TYPE=Release -DTAVRO_TESTS=OFF &&
    cmake --build "$out/obj" -j "$jobs" --target bench_perft bench_search
} >"$out/build.log" 2>&1 || cannot "the build failed, see $out/build.log"
echo "$commit" >"$stamp"
