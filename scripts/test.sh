#!/usr/bin/env bash
# Installs what is needed, builds everything and runs every test: the host tests, the same
# under AddressSanitizer and UBSan, and the shipped DLL under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
scripts/build.sh dll host host-asan

jobs=$(nproc)
status=0
for build in host host-asan dll; do
    echo "== tests: $build"
    ctest --test-dir "build/$build" --output-on-failure -j "$jobs" || status=1
done
exit $status
