#!/usr/bin/env bash
# Formats every C and C++ source of the project with .clang-format, or with --check names each
# file that differs from it and fails.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(git ls-files --cached --others --exclude-standard '*.c' '*.cpp' '*.h')

if [ "${1:-}" != --check ]; then
    clang-format -i "${files[@]}"
    exit 0
fi
status=0
for file in "${files[@]}"; do
    if ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then
        echo "$file differs from .clang-format: run scripts/format.sh to format it" >&2
        status=1
    fi
done
[ $status -eq 0 ] && echo "format: ${#files[@]} files as .clang-format has them"
exit $status
