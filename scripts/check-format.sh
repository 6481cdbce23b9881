#!/bin/bash
# Fails, naming the files, when a C++ source of the tree differs from what
# the repository's .clang-format makes of it (`make format` mends them).
set -uo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null; then
    echo "format: skipped (clang-format is not installed)"
    exit 0
fi
bad=()
while IFS= read -r f; do
    clang-format --style=file "$f" | cmp -s - "$f" || bad+=("$f")
done < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find src tests bench -name '*.cpp' -o -name '*.h')
if ((${#bad[@]})); then
    echo "format: ${#bad[@]} files differ from .clang-format (run make format):"
    printf '  %s\n' "${bad[@]}"
    exit 1
fi
echo "format: every source file as .clang-format has it"
