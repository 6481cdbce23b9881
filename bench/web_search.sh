#!/usr/bin/env bash
# The search benchmark in WebAssembly under Node beside the native one: the
# web build's bench_search (linked as the game in the page is) and the given
# build's, three runs each in turn; the best nodes per second of each and
# their ratio. Skipped where emscripten or Node is missing.
# Usage: bash bench/web_search.sh [BUILD_DIR]
set -euo pipefail
dir="${1:-build}"
runs=3
if ! command -v emcmake >/dev/null || ! command -v node >/dev/null; then
  echo "skipped: emscripten or node is not installed"
  exit 0
fi
make --no-print-directory build-web/CMakeCache.txt >/dev/null
NODE_PATH=/usr/share/nodejs cmake --build build-web -j "$(nproc)" --target bench_search >/dev/null
# Node's own fetch cannot load the module from a file path; emscripten's
# loader falls back on reading the file when it is off.
node_flags=()
if (( $(node -p 'process.versions.node.split(".")[0]') >= 18 )); then
  node_flags=(--no-experimental-fetch)
fi

nodes_per_second() { "$@" | awk '/^signature/ { print $(NF-1) }'; }

best_native=0
best_web=0
for _ in $(seq "$runs"); do
  n=$(nodes_per_second "$dir/bench/bench_search")
  w=$(nodes_per_second node "${node_flags[@]}" build-web/bench/bench_search.js)
  (( n > best_native )) && best_native=$n
  (( w > best_web )) && best_web=$w
done
echo "native      $best_native nodes/s"
echo "webassembly $best_web nodes/s"
awk -v w="$best_web" -v n="$best_native" 'BEGIN { printf "ratio       %.2f of native (goal: at least 0.50)\n", w / n }'
awk -v w="$best_web" -v n="$best_native" 'BEGIN { exit !(w * 2 >= n) }'
