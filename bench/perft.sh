#!/usr/bin/env bash
# The perft command of the built binary, depth by depth from the standard start.
set -euo pipefail
dir="${1:-build}"
"$dir/tavro" perft 10
