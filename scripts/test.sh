#!/usr/bin/env bash
# Installs what is needed, checks the sources' format, builds everything and runs every test:
# the host tests, the same under AddressSanitizer and UBSan and once more under valgrind's
# memcheck (on the plain host build: valgrind and the sanitizers do not mix), the shipped
# DLL under Wine, and two release builds that must be byte-identical. The benchmarks are built,
# so that they keep compiling, but not run: bench/run.sh runs them.
# Every step runs, whatever the ones before it gave; the end is a summary of them all.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh

summary=()
failed=()
# step NAME COMMAND [ARGS...]: runs one step and records whether it passed.
step() {
    local name="$1" start=$SECONDS
    shift
    echo "== $name"
    if "$@"; then
        summary+=("passed  $name ($((SECONDS - start)) s)")
    else
        summary+=("FAILED  $name ($((SECONDS - start)) s)")
        failed+=("$name")
    fi
}

jobs=$(nproc)
# Every C and C++ source as .clang-format has it.
step "format" scripts/format.sh --check
for build in dll host host-asan; do
    step "build: $build" scripts/build.sh "$build"
done
step "build: benchmarks" bench/run.sh --build
for build in host host-asan dll; do
    step "tests: $build" ctest --test-dir "build/$build" --output-on-failure -j "$jobs"
done
# The whole host suite in one process: a memory error or a leak fails it.
step "tests: host under valgrind memcheck" \
    valgrind --quiet --error-exitcode=1 --leak-check=full \
    --errors-for-leak-kinds=definite,indirect build/host/tests/host/tacto_host_tests --gtest_brief=1
# The fuzz targets (driver model, tool's argument parsing), 30 s each from their corpora: a
# crash fails the step; scripts/fuzz.sh says where it left the input.
step "fuzz: 30 s each" scripts/fuzz.sh 30
# Two release builds from copies of the sources in other directories, at other times.
step "release: reproducible" scripts/reproducible.sh

echo
echo "== summary, $SECONDS s"
printf '%s\n' "${summary[@]}"
echo "steps: $((${#summary[@]} - ${#failed[@]})) passed, ${#failed[@]} failed"
if [ ${#failed[@]} -gt 0 ]; then
    joined="$(printf ', %s' "${failed[@]}")"
    echo "failed: ${joined:2}"
    exit 1
fi
