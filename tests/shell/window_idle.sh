#!/usr/bin/env bash
# A waiting game is idle: every screen that waits for a person, in a real
# window under Xvfb, stays under a loose ceiling of 5 % of one core, so a
# return of busy waiting shows. The figures themselves are `make bench`'s.
# Usage: bash window_idle.sh TAVRO_BINARY [BUILD_DIR]
set -u
build=$(dirname "$(realpath "$1")")
IDLE_SECONDS=2 IDLE_LIMIT=5 exec bash "$(dirname "${BASH_SOURCE[0]}")/../../bench/idle.sh" "$build"
