#!/usr/bin/env bash
# Installs what is needed, checks the sources' format, builds everything and runs every test:
# the host tests, the same under AddressSanitizer and UBSan and once more under valgrind's
# memcheck (on the plain host build: valgrind and the sanitizers do not mix), and the shipped
# DLL under Wine. The benchmarks are built, so that they keep compiling, but not run:
# bench/run.sh runs them.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
status=0
# Every C and C++ source as .clang-format has it.
echo "== format"
scripts/format.sh --check || status=1

scripts/build.sh dll host host-asan
bench/run.sh --build

jobs=$(nproc)
for build in host host-asan dll; do
    echo "== tests: $build"
    ctest --test-dir "build/$build" --output-on-failure -j "$jobs" || status=1
done
# The whole host suite in one process: a memory error or a leak fails it.
echo "== tests: host under valgrind memcheck"
valgrind --quiet --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite,indirect \
    build/host/tests/host/tacto_host_tests --gtest_brief=1 || status=1
exit $status
