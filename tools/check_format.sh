#!/usr/bin/env bash
# tools/check_format.sh: fails when a C++ file of the tree differs from what clang-format makes of it
# with the repository's .clang-format, and names the files.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "check_format: clang-format is missing (package clang-format)" >&2; exit 2; }
count=$(git ls-files '*.cpp' '*.hpp' | wc -l)
bad=$(git ls-files -z '*.cpp' '*.hpp' |
    xargs -0 -P "$(nproc)" -n 1 sh -c 'clang-format --dry-run --Werror "$1" >/dev/null 2>&1 || echo "$1"' _ | sort)
if [ -n "$bad" ]; then
    echo "check_format: these files differ from clang-format's layout (run clang-format -i on them):" >&2
    sed 's/^/  /' <<<"$bad" >&2
    exit 1
fi
echo "check_format: $count files match .clang-format"
